#pragma once
// A report page against its expected file. Every page opens with the style
// sheet the report frame writes; its text is kept once, in
// tests/support/esperado/EstiloRelatorio.htm, and an expected page holds only
// what the report writes after it. The page must open with that sheet to the
// letter and the rest must equal the expected file to the letter.
#include <QString>
#include <gtest/gtest.h>

// `pagina`: the file the report wrote; `esperado`: the expected file, from
// the source tree's root ("tests/cash/esperado/DiferCaixa.htm"). A failure
// names the first line that differs; the page, less its style sheet, is then
// left in the test output folder under the expected file's name, ready to
// compare or to take its place.
::testing::AssertionResult PaginaIgualEsperada(const QString& pagina, const QString& esperado);
