/*
 * Declares a class TGrade whose only member is a destructor declared here without a body.
 */
#pragma once
class TGrade {
public:
  ~TGrade();
};
