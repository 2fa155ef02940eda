/*
 * Declares a final struct TGrade whose int colunas starts at 13.
 */
#pragma once
class TBase;
struct TGrade final : public TBase {
  int colunas = 13;
};
