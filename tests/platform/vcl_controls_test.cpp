// Controls: class names, lists kept in string lists, masks and number edits,
// timers, menus, pictures, settings files, and a sample form rendered to a
// picture a person can look at.
#include "FormEditsNumero.h"
#include "ScriptedDialogs.h"
#include "TecladoNumerico.h"
#include "TestDatabase.h"
#include "jvcl/JVCL.h"
#include "vcl/VCL.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

TEST(VclControls, EachControlAnswersItsExactClassName) {
  TForm f(nullptr);
  const std::vector<std::pair<TComponent*, const char*>> table = {
      {new TLabel(&f), "TLabel"},           {new TEdit(&f), "TEdit"},
      {new TMaskEdit(&f), "TMaskEdit"},     {new TButton(&f), "TButton"},
      {new TBitBtn(&f), "TBitBtn"},         {new TSpeedButton(&f), "TSpeedButton"},
      {new TCheckBox(&f), "TCheckBox"},     {new TRadioButton(&f), "TRadioButton"},
      {new TRadioGroup(&f), "TRadioGroup"}, {new TComboBox(&f), "TComboBox"},
      {new TListBox(&f), "TListBox"},       {new TMemo(&f), "TMemo"},
      {new TPanel(&f), "TPanel"},           {new TGroupBox(&f), "TGroupBox"},
      {new TPageControl(&f), "TPageControl"}, {new TTabSheet(&f), "TTabSheet"},
      {new TStringGrid(&f), "TStringGrid"}, {new TStatusBar(&f), "TStatusBar"},
      {new TImage(&f), "TImage"},           {new TMainMenu(&f), "TMainMenu"},
      {new TMenuItem(&f), "TMenuItem"},     {new TTimer(&f), "TTimer"},
      {new TApplicationEvents(&f), "TApplicationEvents"}, {new TOpenDialog(&f), "TOpenDialog"},
      {new TSaveDialog(&f), "TSaveDialog"}, {new TDBNavigator(&f), "TDBNavigator"},
      {new TJvDateEdit(&f), "TJvDateEdit"}, {new TJvCalcEdit(&f), "TJvCalcEdit"},
      {new TJvValidateEdit(&f), "TJvValidateEdit"}, {new TJvMaskEdit(&f), "TJvMaskEdit"},
      {new TJvComboEdit(&f), "TJvComboEdit"}, {new TJvComboBox(&f), "TJvComboBox"},
      {&f, "TForm"},
  };
  // ClassName() returns a QString, so each expected name is widened from Latin-1 before comparing;
  // the form entry checks that the form answers its own class name as well.
  for (auto& [c, name] : table) EXPECT_EQ(c->ClassName(), QString::fromLatin1(name));
  // The table holds 32 controls plus the form, so 32 components are expected: every control
  // created with the form as owner is counted, and the form is not counted among its own
  // components.
  EXPECT_EQ(f.ComponentCount(), static_cast<int>(table.size()) - 1);
}

TEST(VclControls, ComboAndListBoxesKeepTheirItemsInAStringList) {
  TForm f(nullptr);
  auto* combo = new TComboBox(&f);
  QStringList events;
  combo->OnChange = [&](TObject*) { events << "change"; };
  combo->OnClick = [&](TObject*) { events << "click"; };
  // Three thousand items go through the string list; adding them must leave the selection at -1.
  for (int i = 0; i < 3000; ++i) combo->Items()->Add(QStringLiteral("Item %1").arg(i));
  EXPECT_EQ(combo->ItemIndex(), -1) << "adding items selects nothing";
  EXPECT_EQ(combo->count(), 3000);
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->Text(), QStringLiteral("Item 2"));
  // Neither SetItemIndex nor the item count may fire OnChange or OnClick; only a user's choice
  // does.
  EXPECT_TRUE(events.isEmpty()) << "choosing from code fires nothing";
  // Setting the text picks the matching item without regard to case: "item 5" finds "Item 5" and
  // gives index 5.
  combo->SetText(QStringLiteral("item 5"));
  EXPECT_EQ(combo->ItemIndex(), 5);
  // A choice of the user: OnClick then OnChange (OnSelect when there is one).
  emit combo->activated(1);
  // Emitting activated(1) stands for a choice made with the mouse or keys, and the handlers must
  // run in the order click, then change.
  EXPECT_EQ(events, (QStringList{"click", "change"}));
  // Clear empties the items and also resets the index to -1 and the text to empty.
  combo->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), QString());

  auto* list = new TListBox(&f);
  list->Items()->Add(QStringLiteral("b"));
  list->Items()->Add(QStringLiteral("a"));
  // Turning Sorted on after "b" and "a" reorders the existing items, and the later "c" is placed
  // in order, giving a, b, c.
  list->SetSorted(true);
  list->Items()->Add(QStringLiteral("c"));
  EXPECT_EQ(list->Items()->lines(), (QStringList{"a", "b", "c"}));
  list->SetItemIndex(1);
  // After sorting, index 1 is "b", and the Qt list's current item follows ItemIndex.
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("b"));
}

TEST(VclControls, AMemoIsAlsoAQuickHiddenLineStore) {
  TForm f(nullptr);
  auto* memo = new TMemo(&f);
  // The memo is hidden while it is filled, so the 20000 Adds act on the line store alone and must
  // finish within two seconds.
  memo->SetVisible(false);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < 20000; ++i) memo->Lines()->Add(QStringLiteral("linha %1").arg(i));
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(memo->Lines()->Count(), 20000);
  // Text() ends every line with CR LF, the last one included: "um\r\ndois" reads back with a
  // trailing "\r\n".
  memo->SetText(QStringLiteral("um\r\ndois"));
  EXPECT_EQ(memo->Text(), QStringLiteral("um\r\ndois\r\n"));
  memo->SetVisible(true);
  f.Show();
  QApplication::processEvents();
  // Once shown and after events are processed, the Qt widget holds the same two lines joined by a
  // bare LF, with no trailing newline.
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("um\ndois"));
}

TEST(VclControls, CheckBoxesAndRadioGroupsFireOnClickAlsoFromCode) {
  TForm f(nullptr);
  auto* check = new TCheckBox(&f);
  auto* group = new TRadioGroup(&f);
  int checkClicks = 0, groupClicks = 0;
  check->OnClick = [&](TObject*) { ++checkClicks; };
  group->OnClick = [&](TObject*) { ++groupClicks; };
  // Checking from code fires OnClick, but only when the state changes: the second SetChecked(true)
  // adds no click, so the count stays 1.
  check->SetChecked(true);
  check->SetChecked(true);
  EXPECT_EQ(checkClicks, 1);
  group->Items()->Add(QStringLiteral("Analítico"));
  group->Items()->Add(QStringLiteral("Sintético"));
  // Setting the group's index from code fires OnClick once and checks the radio button at that
  // index.
  group->SetItemIndex(1);
  EXPECT_EQ(groupClicks, 1);
  EXPECT_TRUE(group->Buttons(1)->isChecked());
  // A real click on button 0 moves ItemIndex to 0 and fires OnClick a second time.
  group->Buttons(0)->click();
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_EQ(groupClicks, 2);
}

TEST(VclControls, MaskedAndDateEdits) {
  TForm f(nullptr);
  auto* keep = new TMaskEdit(&f);
  // The middle field of the mask is 1, so the literal points stay in Text: "1234567" fills the
  // 99.999.99 slots as "12.345.67".
  keep->SetEditMask(QStringLiteral("99.999.99;1;_"));
  keep->SetText(QStringLiteral("1234567"));
  EXPECT_EQ(keep->Text(), QStringLiteral("12.345.67"));
  auto* drop = new TJvMaskEdit(&f);
  // With 0 in the middle field, Text drops the escaped literal points and keeps only the digits,
  // while EditText still shows them.
  drop->SetEditMask(QStringLiteral("99\\.99\\.99\\.99;0;_"));
  drop->SetText(QStringLiteral("12345678"));
  EXPECT_EQ(drop->Text(), QStringLiteral("12345678"));
  EXPECT_EQ(drop->EditText(), QStringLiteral("12.34.56.78"));

  auto* date = new TJvDateEdit(&f);
  // An empty date edit shows the mask's blanks around the slashes, and its Date is invalid.
  EXPECT_EQ(date->Text(), QStringLiteral("  /  /  "));
  EXPECT_EQ(date->Text().trimmed(), QStringLiteral("/  /"));
  EXPECT_FALSE(date->Date().isValid());
  date->SetDate(QDate(2024, 3, 15));
  // Dates are shown as day/month/two-digit year: 15 March 2024 becomes "15/03/24".
  EXPECT_EQ(date->Text(), QStringLiteral("15/03/24"));
  EXPECT_EQ(date->Date(), QDate(2024, 3, 15));
  // 31 February is no real date, so the typed text is kept but Date is invalid.
  date->SetText(QStringLiteral("31/02/24"));
  EXPECT_FALSE(date->Date().isValid());
  bool refuse = false;
  // The handler may change the date and decide whether it is taken. It adds one day, so 9 January
  // 2025 is shown as "10/01/25". When action is false, the text stays as it was.
  date->OnAcceptDate = [&](TObject*, QDate& d, bool& action) {
    action = !refuse;
    d = d.addDays(1);
  };
  date->AcceptDate(QDate(2025, 1, 9));
  EXPECT_EQ(date->Text(), QStringLiteral("10/01/25"));
  refuse = true;
  date->AcceptDate(QDate(2025, 6, 1));
  EXPECT_EQ(date->Text(), QStringLiteral("10/01/25"));
}

TEST(VclControls, NumberEditsShowTheirFormats) {
  TForm f(nullptr);
  auto* qtde = new TJvValidateEdit(&f);
  qtde->SetDisplayFormat(dfFloat);
  qtde->SetDecimalPlaces(3);
  qtde->SetZeroEmpty(true);
  struct Case {
    double value;
    const char* shown;
  };
  // With three decimals and ZeroEmpty: 2.0 shows "2" with no trailing zeros, 2.5 shows "2,5" with
  // the decimal comma, 1.23456 rounds to "1,235", and 0 shows an empty text.
  for (const Case& c : {Case{2.0, "2"}, Case{2.5, "2,5"}, Case{1.23456, "1,235"}, Case{0, ""}}) {
    qtde->SetValue(c.value);
    EXPECT_EQ(qtde->Text(), QString::fromUtf8(c.shown)) << c.value;
  }
  // Text set with a decimal comma is parsed back to the value 3.25.
  qtde->SetText(QStringLiteral("3,25"));
  EXPECT_DOUBLE_EQ(qtde->Value(), 3.25);

  auto* preco = new TJvCalcEdit(&f);
  // The pattern's commas and point become a point between thousands and a decimal comma: 1234.5
  // shows "1.234,50".
  preco->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
  preco->SetValue(1234.5);
  EXPECT_EQ(preco->Text(), QStringLiteral("1.234,50"));
  // Changing the display format reformats the value already held, with no new SetValue needed.
  preco->SetDisplayFormat(QStringLiteral("0.00"));
  EXPECT_EQ(preco->Text(), QStringLiteral("1234,50"));
  EXPECT_EQ(preco->AsCurrency(), Currency::FromDouble(1234.5));
}

TEST(VclControls, ATimerWithIntervalZeroNeverFires) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  // An interval of 0 leaves the timer stopped even though it is enabled; 60 ms of event processing
  // must bring no tick.
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(ticks, 0);
  // A nonzero interval starts the same enabled timer, and up to two seconds are allowed for its
  // first tick.
  timer.SetInterval(5);
  while (ticks == 0 && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_GT(ticks, 0);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());

  // The millisecond delay keeps events running while it waits.
  bool ran = false;
  // A zero-delay single shot runs only when events are processed, so ran can be true only if Delay
  // pumps the event loop during its wait of at least 15 ms.
  QTimer::singleShot(0, [&] { ran = true; });
  t.restart();
  Delay(15);
  EXPECT_GE(t.elapsed(), 15);
  EXPECT_TRUE(ran);
}

TEST(VclControls, MenusNestWithAcceleratorsAndFollowEnabledAndVisible) {
  TForm f(nullptr);
  auto* menu = new TMainMenu(&f);
  // Each item is created with the form as owner and then attached under its parent item, which is
  // what places it in the parent's submenu.
  auto item = [&](TMenuItem* parent, const char* caption) {
    auto* m = new TMenuItem(&f);
    m->SetCaption(QString::fromUtf8(caption));
    parent->Add(m);
    return m;
  };
  TMenuItem* cadastros = item(menu->Items(), "&Cadastros");
  TMenuItem* mercadorias = item(cadastros, "&Mercadorias");
  TMenuItem* grupos = item(mercadorias, "Grupos");
  // A caption of "-" becomes a separator action in Cadastros' submenu.
  item(cadastros, "-");
  TMenuItem* sair = item(menu->Items(), "&Sair");
  f.SetMenu(menu);
  int clicks = 0;
  grupos->OnClick = [&](TObject*) { ++clicks; };
  // Triggering the item's QAction and calling Click both reach OnClick, so two clicks are counted.
  grupos->Action()->trigger();
  grupos->Click();
  EXPECT_EQ(clicks, 2);
  // Only Cadastros and Sair sit on the bar; Mercadorias and the separator are inside Cadastros.
  ASSERT_EQ(menu->MenuBar()->actions().size(), 2);
  // The caption keeps its "&", which Qt uses as the accelerator mark.
  EXPECT_EQ(menu->MenuBar()->actions()[0]->text(), QStringLiteral("&Cadastros"));
  EXPECT_EQ(cadastros->SubMenu()->actions().size(), 2);
  EXPECT_TRUE(cadastros->SubMenu()->actions()[1]->isSeparator());
  // Each item's QAction is the same object as the action in its parent's submenu.
  EXPECT_EQ(mercadorias->SubMenu()->actions()[0], grupos->Action());
  // Find matches "mercadorias" against the caption "&Mercadorias", so the "&" and letter case are
  // ignored.
  EXPECT_EQ(cadastros->Find(QStringLiteral("mercadorias")), mercadorias);
  sair->SetVisible(false);
  mercadorias->SetEnabled(false);
  EXPECT_FALSE(sair->Action()->isVisible());
  EXPECT_FALSE(mercadorias->Action()->isEnabled());
  // Deleting an item detaches it from its parent, whose Count drops to 0.
  delete grupos;
  EXPECT_EQ(mercadorias->Count(), 0);
}

TEST(VclControls, PagesGridsAndPictures) {
  TForm f(nullptr);
  auto* pc = new TPageControl(&f);
  auto* p1 = new TTabSheet(&f);
  auto* p2 = new TTabSheet(&f);
  p1->SetCaption(QStringLiteral("Geral"));
  p2->SetCaption(QStringLiteral("Fiscal"));
  p1->SetPageControl(pc);
  p2->SetPageControl(pc);
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  // Choosing the active page from code fires no OnChange.
  pc->SetActivePage(p2);
  EXPECT_EQ(changes, 0);
  // A change of the tab bar's index counts as the user's choice: OnChange fires once and
  // ActivePage follows it.
  pc->tabBar()->setCurrentIndex(0);  // the user picks a tab
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pc->ActivePage(), p1);
  // Hiding a tab keeps the sheet in place: its PageIndex stays 1 and the control still holds two
  // sheets.
  p2->SetTabVisible(false);
  EXPECT_FALSE(pc->isTabVisible(1));
  EXPECT_EQ(p2->PageIndex(), 1);
  EXPECT_EQ(pc->ControlCount(), 2);

  auto* grid = new TStringGrid(&f);
  grid->SetColCount(3);
  grid->SetRowCount(4);
  // Cells are addressed as column, then row.
  grid->SetCells(0, 0, QStringLiteral("Título"));
  grid->SetCells(2, 3, QStringLiteral("x"));
  EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("x"));
  // The current row starts at 1 because row 0 is fixed.
  EXPECT_EQ(grid->Row(), 1) << "the first row under the fixed one";
  // A width of -1 hides column 2.
  grid->SetColWidths(2, -1);
  EXPECT_TRUE(grid->isColumnHidden(2));

  QTemporaryDir dir;
  QImage img(20, 10, QImage::Format_RGB32);
  img.fill(Qt::blue);
  // The same 20×10 picture is saved as JPEG and as BMP, and each file must load back with a width
  // of 20.
  for (const char* ext : {"jpg", "bmp"}) {
    const QString file = dir.filePath(QStringLiteral("logo.%1").arg(QLatin1String(ext)));
    ASSERT_TRUE(img.save(file));
    auto* image = new TImage(&f);
    image->Picture()->LoadFromFile(file);
    EXPECT_EQ(image->Picture()->Width(), 20) << ext;
  }
  TImage bad(nullptr);
  // Loading a file that does not exist raises EConvertError.
  EXPECT_THROW(bad.Picture()->LoadFromFile(dir.filePath(QStringLiteral("nada.jpg"))), EConvertError);
}

TEST(VclControls, AStringGridKeepsItsHeadingInViewWhileItsRowsScroll) {
  TForm f(nullptr);
  auto* grid = new TStringGrid(&f);
  grid->SetColCount(3);
  // The grid has 31 rows: the fixed heading row plus 30 data rows.
  grid->SetRowCount(31);
  grid->SetColWidths(0, 30);
  grid->SetCells(1, 0, QStringLiteral("Vencimento"));
  grid->SetCells(2, 0, QStringLiteral("Valor"));
  for (int r = 1; r < 31; ++r) {
    grid->SetCells(0, r, QString::number(r));
    // The day is padded to two digits and the value is ten times the row: row 3 gets "03/01/2027"
    // and "30,00".
    grid->SetCells(1, r, QStringLiteral("%1/01/2027").arg(r, 2, 10, QLatin1Char('0')));
    grid->SetCells(2, r, QStringLiteral("%1,00").arg(r * 10));
  }
  std::vector<std::pair<int, int>> pintadas;
  // Each cell painted through OnDrawCell is recorded as a (column, row) pair, so a later check can
  // tell which cells a grab drew.
  grid->OnDrawCell = [&](TObject*, int c, int r, const TRect&, TGridDrawState) { pintadas.emplace_back(c, r); };
  grid->setGeometry(0, 0, 220, 150);  // room for the heading and about five rows
  f.resize(240, 170);
  f.Show();
  grid->setFocus();
  QApplication::processEvents();
  const QImage antes = grid->grab().toImage();
  // Position 0 for row 1 means the data area begins right under the heading, which is drawn as the
  // horizontal header.
  ASSERT_EQ(grid->rowViewportPosition(1), 0) << "the first row stands right under the heading";

  // Twenty Down keys from row 1 lead to row 21, which is past the roughly five rows in view, so
  // the rows must scroll.
  for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Down);
  // The record is cleared just before the grab, so it holds only the cells painted for the
  // scrolled picture.
  pintadas.clear();
  const QImage depois = grid->grab().toImage();
  EXPECT_EQ(grid->Row(), 21);
  EXPECT_LT(grid->rowViewportPosition(1), 0) << "the rows under the heading scrolled";
  EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()))) << "the current row is in view";
  // The grabs are in device pixels, so the header's rectangle in widget coordinates is scaled by
  // the device pixel ratio before cutting.
  const double dpr = antes.devicePixelRatio();
  const QRect titulo = grid->horizontalHeader()->geometry();
  // The header is as tall as fixed row 0, which ties the drawn heading to the grid's own row
  // height.
  ASSERT_EQ(titulo.height(), grid->RowHeights(0));
  const QRect topo(int(titulo.x() * dpr), int(titulo.y() * dpr), int(titulo.width() * dpr), int(titulo.height() * dpr));
  EXPECT_EQ(antes.copy(topo), depois.copy(topo)) << "the heading stays where it was, drawn the same";
  // A strip of the same size right under the heading must differ between the two grabs, which
  // shows the rows moved while the heading did not.
  EXPECT_NE(antes.copy(QRect(0, topo.bottom() + 1, topo.width(), topo.height())),
            depois.copy(QRect(0, topo.bottom() + 1, topo.width(), topo.height())));
  // Every one of the three heading cells must go through OnDrawCell after scrolling, not only the
  // body cells.
  for (int c = 0; c < 3; ++c)
    EXPECT_NE(std::find(pintadas.begin(), pintadas.end(), std::pair(c, 0)), pintadas.end()) << "heading cell " << c << " is drawn";
  // The fixed row's cell rectangle ends at the top of the viewport, above the data rows.
  EXPECT_EQ(grid->CellRect(1, 0).Bottom, 0) << "a fixed cell stands above the rows";

  // Back up with the keys: the fixed row is never reached, the first row comes back under the heading.
  for (int i = 0; i < 25; ++i) QTest::keyClick(grid, Qt::Key_Up);
  // Twenty-five Up keys from row 21 would pass row 0, but the current row stops at row 1 and the
  // first data row returns to position 0.
  QApplication::processEvents();
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->rowViewportPosition(1), 0);

  // Without fixed rows there is no heading; the first row is a row again.
  grid->SetFixedRows(0);
  // With no fixed rows, the header is hidden and row 0 is shown as an ordinary row.
  QApplication::processEvents();
  EXPECT_FALSE(grid->horizontalHeader()->isVisible());
  EXPECT_FALSE(grid->isRowHidden(0));
}

TEST(VclControls, SettingsFilesFollowThePrivateProfileRules) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("K7.ini"));
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  // The file uses CR LF line ends, a BD value with a trailing space, an empty IP, a quoted Logo, a
  // Debug value that is no number, and a Nome value written in raw non-ASCII bytes.
  raw.write("[DatabaseServer]\r\nBD = C:\\Zorvek\\Servidor\\K7.gdb \r\nIP=\r\n\r\n[WorkStation]\r\nFilial=2\r\nLogo=\"logo azul.jpg\"\r\nDebug=x\r\nNome=Esta\xE7\xE3o\r\n");
  raw.close();
  TIniFile ini(path);
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  };
  // The cases show the reading rules: the trailing space is trimmed, section and key names match
  // without regard to case, a present but empty key returns empty rather than the default, a
  // missing key or section returns the default, surrounding quotes are stripped, and the raw Nome
  // bytes read back as the accented text shown.
  const Case cases[] = {
      {"DatabaseServer", "BD", "def", "C:\\Zorvek\\Servidor\\K7.gdb"},
      {"databaseserver", "bd", "def", "C:\\Zorvek\\Servidor\\K7.gdb"},
      {"DatabaseServer", "IP", "localhost", ""},  // present and empty: empty
      {"DatabaseServer", "Porta", "3050", "3050"},  // missing: the default
      {"Outra", "BD", "def", "def"},
      {"WorkStation", "Logo", "", "logo azul.jpg"},
      {"WorkStation", "Nome", "", "Estação"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def)), QString::fromUtf8(c.expected))
        << c.section << "/" << c.key;
  // Filial holds 2, so its default of 1 is not used.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("WorkStation"), QStringLiteral("Filial"), 1), 2);
  // "x" is no integer, so the default 7 comes back.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("WorkStation"), QStringLiteral("Debug"), 7), 7);
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("WorkStation"), QStringLiteral("Debug"), false));

  // Writing through a section and key spelled in different case updates the existing Filial entry:
  // it reads back as 9, and the file keeps the spelling "Filial".
  ini.WriteString(QStringLiteral("workstation"), QStringLiteral("FILIAL"), QStringLiteral("9"));
  // A section that does not exist yet is created by the write.
  ini.WriteString(QStringLiteral("Nova"), QStringLiteral("Chave"), QStringLiteral("Ação"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("WorkStation"), QStringLiteral("Filial"), 1), 9);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Nova"), QStringLiteral("Chave"), QString()), QStringLiteral("Ação"));
  TStringList keys;
  ini.ReadSection(QStringLiteral("WorkStation"), &keys);
  // Keys are listed in file order, and Filial appears once, which shows the write above did not
  // add a second entry.
  EXPECT_EQ(keys.lines(), (QStringList{"Filial", "Logo", "Debug", "Nome"}));
  QFile back(path);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  const QByteArray bytes = back.readAll();
  EXPECT_TRUE(bytes.contains("Filial=9\r\n"));
  // The new section is written with CR LF, and its accented value is stored in the same byte form
  // as the Nome line already in the file.
  EXPECT_TRUE(bytes.contains("[Nova]\r\nChave=A\xE7\xE3o\r\n"));
}

// Saved as UTF-8 with a byte-order mark: the first section is still found,
// accents read as written.
TEST(VclControls, SettingsFileWithAByteOrderMark) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("K7.ini"));
  QFile raw(path);
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  // The byte-order mark sits right before the first section header; it must not become part of
  // that header's name, or the BD lookup would fail.
  raw.write("\xEF\xBB\xBF[DatabaseServer]\r\nBD=/dados/K7.fdb\r\n[WorkStation]\r\nNome=Esta\xC3\xA7\xC3\xA3o\r\n");
  raw.close();
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString(QStringLiteral("DatabaseServer"), QStringLiteral("BD"), QString()), QStringLiteral("/dados/K7.fdb"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("WorkStation"), QStringLiteral("Nome"), QString()), QStringLiteral("Estação"));
}

// A sample form, rendered headless to a picture under the build folder's
// test output.
TEST(VclControls, RendersASampleFormToAPicture) {
  TForm f(nullptr);
  f.SetCaption(QStringLiteral("Cadastro de Marcas"));
  // The form's vertical layout stacks the label and edit grid, then the string grid, the navigator
  // and the status bar.
  auto* lay = new QVBoxLayout(&f);
  auto* grid = new QGridLayout;
  auto* l1 = new TLabel(&f);
  l1->SetCaption(QStringLiteral("Código:"));
  auto* e1 = new TEdit(&f);
  e1->SetText(QStringLiteral("12"));
  auto* l2 = new TLabel(&f);
  l2->SetCaption(QStringLiteral("Descrição:"));
  auto* e2 = new TEdit(&f);
  // With upper case set, the text read back is "MARCA AZUL", as the last check expects.
  e2->SetCharCase(ecUpperCase);
  e2->SetText(QStringLiteral("Marca Azul"));
  auto* l3 = new TLabel(&f);
  l3->SetCaption(QStringLiteral("Data:"));
  auto* d = new TJvDateEdit(&f);
  d->SetDate(QDate(2025, 3, 10));
  auto* c = new TJvCalcEdit(&f);
  c->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
  c->SetValue(1234.5);
  auto* chk = new TCheckBox(&f);
  chk->SetCaption(QStringLiteral("Ativa"));
  chk->SetChecked(true);
  grid->addWidget(l1, 0, 0);
  grid->addWidget(e1, 0, 1);
  grid->addWidget(l2, 1, 0);
  grid->addWidget(e2, 1, 1);
  grid->addWidget(l3, 2, 0);
  grid->addWidget(d, 2, 1);
  grid->addWidget(c, 3, 1);
  grid->addWidget(chk, 4, 1);
  lay->addLayout(grid);
  auto* sg = new TStringGrid(&f);
  sg->SetColCount(3);
  sg->SetRowCount(4);
  sg->SetCells(1, 0, QStringLiteral("Marca"));
  sg->SetCells(2, 0, QStringLiteral("Preço"));
  sg->SetCells(1, 1, QStringLiteral("AZUL"));
  sg->SetCells(2, 1, QStringLiteral("1.234,50"));
  lay->addWidget(sg);
  auto* nav = new TDBNavigator(&f);
  lay->addWidget(nav);
  auto* bar = new TStatusBar(&f);
  // Each entry adds one status panel 110 pixels wide with its text.
  for (const char* t : {"Filial 1", "Usuário ANA"}) {
    TStatusPanel* p = bar->Panels()->Add();
    p->SetWidth(110);
    p->SetText(QString::fromUtf8(t));
  }
  lay->addWidget(bar);
  f.resize(420, 420);
  f.Show();
  QApplication::processEvents();

  // The picture is saved under the test output folder so a person can look at it; saving must
  // succeed.
  const QString file = TestDatabase::OutputDir() + QStringLiteral("/vcl_sample_form.png");
  const QImage img = f.grab().toImage();
  ASSERT_TRUE(img.save(file));
  // The whole window, drawn: its own background around the controls, an
  // edit's field in the field colour with its text in dark pixels.
  ASSERT_EQ(img.size(), f.size() * img.devicePixelRatio());
  // The helper maps a point in a child widget to form coordinates, then scales it to image pixels,
  // and returns the colour found there.
  const auto ponto = [&](QWidget* w, QPoint p) { return img.pixelColor(w->mapTo(&f, p) * img.devicePixelRatio()); };
  // The pixel at (1,1) lies outside every control, so it must have the form's window colour.
  EXPECT_EQ(img.pixelColor(1, 1), f.palette().color(QPalette::Window));
  // The text is upper case and begins at the left, so a point 5 pixels from the right end at
  // mid-height is the field's own base colour.
  EXPECT_EQ(ponto(e2, QPoint(e2->width() - 5, e2->height() / 2)), e2->palette().color(QPalette::Base));
  int escuros = 0;
  // Counting pixels in the left half of the edit with a gray level below 100; more than 20 of them
  // means the text was drawn.
  for (int x = 0; x < e2->width() / 2; ++x)
    for (int y = 0; y < e2->height(); ++y) escuros += qGray(ponto(e2, QPoint(x, y)).rgb()) < 100;
  EXPECT_GT(escuros, 20) << "the edit's text is drawn";
  EXPECT_EQ(e2->Text(), QStringLiteral("MARCA AZUL"));
}

TEST(VclControls, TheMenuBarStaysReadableOnADarkWindow) {
  TForm f(nullptr);
  new QVBoxLayout(&f);
  auto* menu = new TMainMenu(&f);
  auto* arquivo = new TMenuItem(&f);
  arquivo->SetCaption(QStringLiteral("&Arquivo"));
  menu->Items()->Add(arquivo);
  f.SetMenu(menu);
  // The form's colour is set to a dark value that the menu bar might otherwise copy.
  f.SetColor(TColor(0x400000));  // dark blue, as a shop may choose
  f.Show();
  const QPalette pal = menu->MenuBar()->palette();
  // The lightness of each text role must differ from the background's by more than 100 on Qt's
  // 0–255 scale.
  const int back = pal.color(QPalette::Window).lightness();
  for (auto role : {QPalette::WindowText, QPalette::ButtonText})
    EXPECT_GT(std::abs(pal.color(role).lightness() - back), 100) << "text and background too alike";
  // The menu bar must not take the form's colour as its own background.
  EXPECT_NE(pal.color(QPalette::Window), ColorToQColor(TColor(0x400000)));
}

}  // namespace

namespace {

// Clicks at the right end of a number edit (where the cursor lands after
// the shown "0"), types, and leaves the edit with Tab.
void ClicaDigitaSai(QLineEdit* edit, const QString& texto) {
  // The click lands 4 pixels from the right end at mid-height, and Tab afterwards makes the edit
  // lose focus, so whatever the edit does on leaving runs before the caller checks its value.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
  // When this assertion fails, it returns only from the helper; the calling test goes on and its
  // later checks fail.
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, texto);
  QTest::keyClick(edit, Qt::Key_Tab);
}

TEST(VclControls, NumberEditsTakeTheMinusSignWhereverItIsTyped) {
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* calc = new TJvCalcEdit(&f);
  calc->SetDisplayFormat(QStringLiteral("0.00"));
  auto* limitada = new TJvCalcEdit(&f);
  // A minimum of 0 means the edit accepts only positive values, so a typed minus must be ignored.
  limitada->MinValue = 0;
  limitada->MaxValue = 99;
  auto* valida = new TJvValidateEdit(&f);
  valida->SetDisplayFormat(dfFloat);
  valida->SetDecimalPlaces(2);
  valida->SetValue(0);
  // A validate edit with no format set is the whole-number case, and it is expected to take no
  // minus.
  auto* inteira = new TJvValidateEdit(&f);
  // The plain edit after the number edits gives Tab a next stop when leaving the last one.
  auto* saida = new TEdit(&f);
  for (QWidget* w : std::initializer_list<QWidget*>{calc, limitada, valida, inteira, saida}) lay->addWidget(w);
  f.Show();
  // The form is made the active window so that clicks and keys give the edits real focus.
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();

  // "-2,5" becomes -2.5, and on leaving it is shown in the 0.00 format as "-2,50".
  ClicaDigitaSai(calc, QStringLiteral("-2,5"));
  EXPECT_DOUBLE_EQ(calc->Value(), -2.5);
  EXPECT_EQ(calc->Text(), QStringLiteral("-2,50"));
  // A second minus changes nothing.
  ClicaDigitaSai(calc, QStringLiteral("-"));
  EXPECT_DOUBLE_EQ(calc->Value(), -2.5);

  ClicaDigitaSai(valida, QStringLiteral("-1,25"));
  EXPECT_DOUBLE_EQ(valida->Value(), -1.25);

  // Where only positive values are allowed the minus is not taken.
  ClicaDigitaSai(limitada, QStringLiteral("-7"));
  EXPECT_DOUBLE_EQ(limitada->Value(), 7);
  ClicaDigitaSai(inteira, QStringLiteral("-3"));
  EXPECT_EQ(inteira->Text(), QStringLiteral("3"));
}

// A figure longer than a double keeps stays as typed when the edit is left
// (shown as another figure it would be named so by a refusal); a shorter one
// takes the display format.
TEST(VclControls, NumberEditsKeepAFigureTooLongAsTyped) {
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* calc = new TJvCalcEdit(&f);
  calc->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
  auto* valida = new TJvValidateEdit(&f);
  valida->SetDisplayFormat(dfFloat);
  valida->SetDecimalPlaces(3);
  auto* saida = new TEdit(&f);
  for (QWidget* w : std::initializer_list<QWidget*>{calc, valida, saida}) lay->addWidget(w);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  // For each figure, the first column is what is typed, the second is what the calculator edit
  // with group separators shows, and the third is what the three-decimal edit shows.
  // "99999999999999,5" takes the formats, while the sixteen- and twenty-digit figures are expected
  // back exactly as typed in both edits.
  const struct {
    const char* digitado;
    const char* calculadora;
    const char* decimal;
  } casos[] = {
      {"99999999999999,5", "99.999.999.999.999,50", "99999999999999,5"},
      {"1000000000000000", "1000000000000000", "1000000000000000"},
      {"12345678901234567890", "12345678901234567890", "12345678901234567890"},
  };
  for (const auto& c : casos) {
    // Both edits are reset before each figure, so every typing starts from the same state.
    calc->SetValue(0);
    ClicaDigitaSai(calc, QString::fromLatin1(c.digitado));
    EXPECT_EQ(calc->Text(), QString::fromLatin1(c.calculadora)) << c.digitado;
    valida->SetText(QString());
    ClicaDigitaSai(valida, QString::fromLatin1(c.digitado));
    EXPECT_EQ(valida->Text(), QString::fromLatin1(c.decimal)) << c.digitado;
  }
  // After the loop, the calculator edit holds the twenty-digit figure. AsCurrency must raise
  // EOverflow, and the message must name the figure.
  try {
    calc->AsCurrency();
    ADD_FAILURE() << "twenty digits are beyond currency";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message, QStringLiteral("O valor 12345678901234567890 passa do limite que o sistema guarda!"));
  }
  // Setting a value afterwards brings back the display format, so "2,50" replaces the figure that
  // was typed.
  calc->SetValue(2.5);
  EXPECT_EQ(calc->Text(), QStringLiteral("2,50")) << "a value set is shown in the format again";
}

}  // namespace

namespace {

// A person reaches a number edit that shows 0 by a click at either end or by
// Tab, and types over it.
enum class Entrada { CliqueEsquerda, CliqueDireita, Tab };

void EntraEDigita(QLineEdit* antes, QLineEdit* edit, Entrada entrada, const QString& texto) {
  // By Tab, focus is put on the preceding edit and Tab moves it on; the callers pass the edit just
  // above in layout order as the preceding one.
  if (entrada == Entrada::Tab) {
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
  } else {
    // The click lands 3 pixels inside the left or the right edge, at mid-height.
    const int x = entrada == Entrada::CliqueEsquerda ? 3 : edit->width() - 3;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
  }
  // A failed focus check returns from the helper only, before any key is sent to an edit that
  // lacks focus.
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, texto);
  QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace

TEST(VclControls, TypingIntoANumberEditThatShowsZeroReplacesTheZero) {
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* antes = new TEdit(&f);
  auto* calc = new TJvCalcEdit(&f);
  calc->SetDisplayFormat(QStringLiteral("0.00"));
  auto* valida = new TJvValidateEdit(&f);
  valida->SetDisplayFormat(dfFloat);
  valida->SetDecimalPlaces(2);
  auto* inteira = new TJvValidateEdit(&f);
  auto* depois = new TEdit(&f);
  for (QWidget* w : std::initializer_list<QWidget*>{antes, calc, valida, inteira, depois}) lay->addWidget(w);
  f.resize(300, 200);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();

  // soDecimal marks the figures with a decimal comma, which the whole-number edit is not given.
  struct Caso {
    QString digitado;
    double esperado;
    bool soDecimal;
  };
  // Each case types over a shown 0: "10" gives 10, not 010 or 100; "07" gives 7; ",5" gives 0.5;
  // "-0,25" gives -0.25.
  const Caso casos[] = {
      {"10", 10, false}, {"5", 5, false}, {"-10", -10, false}, {"0", 0, false}, {"07", 7, false},
      {",5", 0.5, true}, {"2,5", 2.5, true}, {"-0,25", -0.25, true},
  };
  // Every figure is tried through all three ways in: a click at the left end, a click at the right
  // end, and Tab.
  for (Entrada entrada : {Entrada::CliqueEsquerda, Entrada::CliqueDireita, Entrada::Tab}) {
    for (const Caso& c : casos) {
      const QString onde = QStringLiteral(" typed '%1' entering by %2").arg(c.digitado).arg(static_cast<int>(entrada));
      calc->SetValue(0);
      EntraEDigita(antes, calc, entrada, c.digitado);
      EXPECT_DOUBLE_EQ(calc->Value(), c.esperado) << "calculator edit" << onde.toStdString();

      valida->SetValue(0);
      // The calculator edit is the preceding edit for Tab here, so Tab from it lands in the
      // decimal edit.
      EntraEDigita(calc, valida, entrada, c.digitado);
      EXPECT_DOUBLE_EQ(valida->Value(), c.esperado) << "decimal edit" << onde.toStdString();

      // Whole-number cases skip the decimal figures; the minus figures still run, and the expected
      // value is their absolute value.
      if (c.soDecimal) continue;
      inteira->SetValue(0);
      EntraEDigita(valida, inteira, entrada, c.digitado);
      // This one takes no minus.
      EXPECT_DOUBLE_EQ(inteira->Value(), std::abs(c.esperado)) << "whole-number edit" << onde.toStdString();
    }
  }
  // A value that is not zero is edited where the cursor is.
  calc->SetValue(12);
  // A value that is not zero is not replaced: with 12 held and a 3 typed after a right-end click,
  // the result must be 123.
  EntraEDigita(antes, calc, Entrada::CliqueDireita, "3");
  EXPECT_DOUBLE_EQ(calc->Value(), 123);
}

// An edit with decimals takes no digit past the decimals it keeps, wherever
// the cursor is; a text set or pasted with more is rounded in decimal (halves
// away from zero, as money is shown) when the edit is left, and what is read
// is the figure shown.
TEST(VclControls, NumberEditsKeepTheirDecimalsAndRoundThemInDecimal) {
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* qtde = new TJvValidateEdit(&f);
  qtde->SetDisplayFormat(dfFloat);
  qtde->SetDecimalPlaces(3);
  auto* dinheiro = new TJvValidateEdit(&f);
  dinheiro->SetDisplayFormat(dfCurrency);
  auto* calc = new TJvCalcEdit(&f);
  calc->SetDisplayFormat(QStringLiteral("0.00"));
  auto* saida = new TEdit(&f);
  for (QWidget* w : std::initializer_list<QWidget*>{qtde, dinheiro, calc, saida}) lay->addWidget(w);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  // Entering clicks near the right end and selects everything with Ctrl+A, so the keys that follow
  // replace the whole text.
  const auto entra = [](QLineEdit* e) {
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  };

  // Keys past the decimals kept are refused: the three-decimal edit stops at "1,000" when the
  // fourth decimal 5 is typed, and the money and 0.00 edits stop at "2,67".
  const struct {
    QLineEdit* edit;
    const char* digitado;
    const char* visto;
  } digitados[] = {{qtde, "1,0005", "1,000"}, {dinheiro, "2,675", "2,67"}, {calc, "2,675", "2,67"}};
  for (const auto& c : digitados) {
    entra(c.edit);
    QTest::keyClicks(c.edit, QString::fromLatin1(c.digitado));
    EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.visto)) << c.digitado << ": the last key is refused";
    QTest::keyClick(c.edit, Qt::Key_Tab);
  }
  // On leaving, "1,000" is shown as "1", as the float format drops trailing zeros.
  EXPECT_EQ(qtde->Text(), QStringLiteral("1"));
  // The currency raw value is the figure times 10000, so 2,67 gives 26700.
  EXPECT_EQ(calc->AsCurrency(), Currency::FromRaw(26700));

  // Among the decimals: a digit more is refused, one typed over a selected
  // decimal is taken, and a comma that would leave four decimals is refused.
  entra(qtde);
  // Home, then Right twice, puts the cursor just after the comma of "1,250"; a 9 there would make
  // four decimals, so it is refused.
  QTest::keyClicks(qtde, QStringLiteral("1,250"));
  QTest::keyClick(qtde, Qt::Key_Home);
  QTest::keyClick(qtde, Qt::Key_Right);
  QTest::keyClick(qtde, Qt::Key_Right);
  QTest::keyClick(qtde, Qt::Key_9);
  EXPECT_EQ(qtde->text(), QStringLiteral("1,250"));
  // Shift+Right selects the "2", so the 9 replaces a decimal rather than adding one, and "1,950"
  // is taken.
  QTest::keyClick(qtde, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(qtde, Qt::Key_9);
  EXPECT_EQ(qtde->text(), QStringLiteral("1,950"));
  // In "12345", a comma after the "1" would leave four decimals and is refused; one further right,
  // it leaves three and gives "12,345".
  QTest::keyClick(qtde, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(qtde, QStringLiteral("12345"));
  QTest::keyClick(qtde, Qt::Key_Home);
  QTest::keyClick(qtde, Qt::Key_Right);
  QTest::keyClick(qtde, Qt::Key_Comma);
  EXPECT_EQ(qtde->text(), QStringLiteral("12345"));
  QTest::keyClick(qtde, Qt::Key_Right);
  QTest::keyClick(qtde, Qt::Key_Comma);
  EXPECT_EQ(qtde->text(), QStringLiteral("12,345"));
  QTest::keyClick(qtde, Qt::Key_Tab);

  // Set by the program or pasted: rounded from the digits, never from the
  // nearest double (1,0005 is held as 1,000499..).
  const struct {
    const char* texto;
    const char* visto;
    qint64 raw;
  } postos[] = {{"1,0005", "1,001", 10010},     {"2,0005", "2,001", 20010},    {"0,0015", "0,002", 20},
                {"1,0045", "1,005", 10050},     {"-1,0005", "-1,001", -10010}, {"1,00049", "1", 10000},
                {"1.234,5675", "1234,568", 12345680}};
  // Each text is rounded from its decimal digits, halves away from zero, and the raw value is ten
  // thousand times the result: "1,0005" gives 1,001 and 10010; "0,0015" gives 0,002 and 20;
  // "-1,0005" gives -1,001; "1,00049" gives "1"; and "1.234,5675", read with its point as a
  // thousands separator, gives 1234,568 and 12345680.
  for (const auto& c : postos) {
    qtde->SetText(QString::fromLatin1(c.texto));
    // Typing nothing only enters and leaves the edit, which is when the rounding is applied.
    ClicaDigitaSai(qtde, QString());
    EXPECT_EQ(qtde->Text(), QString::fromLatin1(c.visto)) << c.texto;
    EXPECT_EQ(qtde->ValorExato().Raw(), c.raw) << c.texto;
    // Value must be exactly the double of the rounded currency, not the double nearest the text
    // that was set.
    EXPECT_EQ(qtde->Value(), Currency::FromRaw(c.raw).ToDouble()) << c.texto;
  }
  // Pasted text is rounded on leaving, not cut short as keys are: "2,675" typed stopped at "2,67"
  // above, but pasted it becomes "2,68", and "1.234,565" becomes "1.234,57".
  const struct {
    QLineEdit* edit;
    const char* colado;
    const char* visto;
  } colados[] = {{qtde, "2,0005", "2,001"}, {dinheiro, "1.234,565", "1.234,57"}, {calc, "2,675", "2,68"}};
  for (const auto& c : colados) {
    QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
    entra(c.edit);
    QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(c.edit, Qt::Key_Tab);
    EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.visto)) << c.colado;
  }
  // 1234,57 times 10000 is 12345700.
  EXPECT_EQ(dinheiro->AsCurrency(), Currency::FromRaw(12345700));
  EXPECT_EQ(calc->AsCurrency(), Currency::FromRaw(26800));
  EXPECT_EQ(calc->Value(), 2.68);
}

// The numeric keypad's decimal key types the decimal comma in every number
// edit, as a US layout sends it (a point) and as ABNT2 sends it (a comma);
// the point of the main keyboard is still no figure's part.
TEST(VclControls, TheKeypadDecimalKeyTypesTheCommaInEveryNumberEdit) {
  FormEditsNumero janela;
  // The references let the body use the window's form and edits by short names.
  auto [f, preco, dinheiro, qtde, perc, saida] = std::tie(janela.f, janela.preco, janela.dinheiro, janela.qtde,
                                                          janela.perc, janela.saida);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  for (const TLayoutTeclado layout : {TLayoutTeclado::US, TLayoutTeclado::ABNT2}) {
    const char* nome = NomeDoLayout(layout);
    // The same keys go to each number edit that the window lists, through both layouts.
    for (QLineEdit* e : janela.Numeros()) {
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
      QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      // The figure is typed with the keypad's decimal key sent as the given layout sends it, and
      // each edit must show a comma either way.
      DigitaNoTeclado(QStringLiteral("49,90"), layout);
      EXPECT_EQ(e->text(), QStringLiteral("49,90")) << nome;
      QTest::keyClick(e, Qt::Key_Tab);
    }
    // 49,90 is held as raw 499000 in every edit.
    EXPECT_EQ(preco->AsCurrency(), Currency::FromRaw(499000)) << nome;
    EXPECT_EQ(dinheiro->ValorExato(), Currency::FromRaw(499000)) << nome;
    EXPECT_EQ(qtde->ValorExato(), Currency::FromRaw(499000)) << nome;
    EXPECT_EQ(perc->ValorExato(), Currency::FromRaw(499000)) << nome;
  }
  QTest::mouseClick(qtde, Qt::LeftButton, {}, QPoint(qtde->width() - 4, qtde->height() / 2));
  QTest::keyClick(qtde, Qt::Key_A, Qt::ControlModifier);
  // The point of the main keyboard is dropped, so "4.5" is shown as "45".
  QTest::keyClicks(qtde, QStringLiteral("4.5"));
  EXPECT_EQ(qtde->text(), QStringLiteral("45"));
}

// A string grid's column of figures takes them as a number edit does: the
// keypad's decimal key types the comma whatever the layout sends, a figure
// typed or pasted with a decimal point is kept as the figure it is ("2.50"
// is 2,50, never 250) and a pasted text that is no figure is refused. A
// column of texts keeps what the keys send.
TEST(VclControls, AGridColumnOfFiguresTakesThemAsANumberEditDoes) {
  // Scripted answers stand in for the message boxes, including the one raised by a refused paste.
  ScriptedDialogs dialogos;
  TForm f(nullptr);
  auto* grid = new TStringGrid(&f);
  grid->SetColCount(3);
  grid->SetRowCount(3);
  grid->SetOptions(grid->Options() << goEditing);
  // Column 2 becomes the column of figures, while column 1 stays a text column.
  grid->SetColunaDeFiguras(2);
  auto* lay = new QVBoxLayout(&f);
  lay->addWidget(grid);
  f.resize(300, 250);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  // The helper clicks the centre of row 1 in the given column.
  const auto celula = [&](int col) {
    const QRect r = grid->visualRect(grid->model()->index(1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
  };
  const auto confirma = [] { PressKey(VK_RETURN); };
  for (TLayoutTeclado layout : {TLayoutTeclado::US, TLayoutTeclado::ABNT2}) {
    celula(2);
    DigitaNoTeclado(QStringLiteral("49,90"), layout);
    confirma();
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("49,90")) << NomeDoLayout(layout);
  }
  // In the text column the keypad key under the US layout sends a point, and the cell keeps "1.5".
  celula(1);
  DigitaNoTeclado(QStringLiteral("1,5"), TLayoutTeclado::US);
  confirma();
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("1.5")) << "a text keeps the point";

  // Typed "2.50" and "150.00" keep their point as the decimal; typed "1.234,5" loses the thousands
  // point; "1,2.3" is kept as typed; pasted "1.5" becomes "1,5" and "1.234" becomes "1234"; pasted
  // "1,234.5" is refused.
  const struct {
    const char* texto;
    bool colado;
    const char* celula;  // null: refused, the cell keeps what it had
  } casos[] = {{"2.50", false, "2,50"},   {"150.00", false, "150,00"}, {"1.234,5", false, "1234,5"},
               {"1,2.3", false, "1,2.3"}, {"1.5", true, "1,5"},        {"1.234", true, "1234"},
               {"1,234.5", true, nullptr}};
  for (const auto& c : casos) {
    // The cell is reset to "7" each time, so a refused paste shows up as the 7 left in place.
    grid->SetCells(2, 1, QStringLiteral("7"));
    celula(2);
    const QString texto = QString::fromLatin1(c.texto);
    if (c.colado) {
      QApplication::clipboard()->setText(texto);
      // F2 opens the cell editor and Ctrl+A selects its text. For a refusal, the answer to the
      // message must be queued before Ctrl+V raises the box.
      PressKey(VK_F2);
      PressKey('A', {ssCtrl});
      if (!c.celula) dialogos.Answer(QStringLiteral("O texto colado não é um número: \"%1\"").arg(texto), IDOK);
      PressKey('V', {ssCtrl});
    } else {
      // Typed cases send the text's keys straight to the selected cell.
      TypeText(texto);
    }
    confirma();
    EXPECT_EQ(grid->Cells(2, 1), QString::fromLatin1(c.celula ? c.celula : "7")) << c.texto;
  }
}

// What a number edit shows is copied out of it as from any edit: Ctrl+C and
// the context menu's "Copiar".
TEST(VclControls, CopyingOutOfANumberEditCopiesWhatItShows) {
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* preco = new TJvCalcEdit(&f);
  preco->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
  preco->SetValue(1234.5);
  auto* dinheiro = new TJvValidateEdit(&f);
  dinheiro->SetDisplayFormat(dfCurrency);
  dinheiro->SetValue(1234.5);
  auto* texto = new TEdit(&f);
  texto->SetText(QStringLiteral("1.234,50"));
  for (QWidget* w : std::initializer_list<QWidget*>{preco, dinheiro, texto}) lay->addWidget(w);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{preco, dinheiro, texto}) {
    const std::string nome = dynamic_cast<TCustomEdit*>(e)->ClassName().toStdString();
    // The clipboard is set to "nada" before each copy, so a value left there earlier cannot pass
    // for a copy.
    QApplication::clipboard()->setText(QStringLiteral("nada"));
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    // Everything is selected first, so both copy routes take the whole shown text.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    const QString visto = e->text();
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), visto) << nome << ": Ctrl+C";
    QApplication::clipboard()->setText(QStringLiteral("nada"));
    // A mouse context-menu event is sent straight to the edit, and the menu it opens is found as
    // the active popup.
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(4, 4), e->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(e, &clique);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << nome;
    bool copiou = false;
    // Action texts are compared with their "&" marks removed, so "&Copiar" also matches.
    for (QAction* a : menu->actions())
      if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Copiar"))) {
        EXPECT_TRUE(a->isEnabled()) << nome;
        a->trigger();
        copiou = true;
      }
    // The menu is closed and events are processed before the next edit, so no popup is left open.
    menu->close();
    QApplication::processEvents();
    EXPECT_TRUE(copiou) << nome;
    EXPECT_EQ(QApplication::clipboard()->text(), visto) << nome << ": Copiar";
    QTest::keyClick(e, Qt::Key_Tab);
  }
}

// A figure pasted into a number edit is read as a Brazilian figure only when
// its points separate groups of three digits before the comma; one point
// that cannot be a thousands separator is the decimal point it plainly is;
// anything else is refused with a message and the edit keeps its text.
// Ctrl+V and the context menu's "Colar" alike.
TEST(VclControls, APastedFigureIsReadAsMeantOrRefused) {
  ScriptedDialogs dialogos;
  TForm f(nullptr);
  auto* lay = new QVBoxLayout(&f);
  auto* qtde = new TJvValidateEdit(&f);
  qtde->SetDisplayFormat(dfFloat);
  qtde->SetDecimalPlaces(3);
  auto* inteira = new TJvValidateEdit(&f);
  auto* preco = new TJvCalcEdit(&f);
  preco->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
  auto* saida = new TEdit(&f);
  for (QWidget* w : std::initializer_list<QWidget*>{qtde, inteira, preco, saida}) lay->addWidget(w);
  f.Show();
  QApplication::setActiveWindow(&f);
  QApplication::processEvents();
  const auto colaComCtrlV = [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); };
  const auto colaPeloMenu = [](QLineEdit* e) {
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(4, 4), e->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(e, &clique);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* a : menu->actions())
      if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Colar"))) a->trigger();
    menu->close();
    QApplication::processEvents();
  };
  // For each case, a null shown text means the paste is refused. Here "1.5", "2.50" and "0.500"
  // read the point as a decimal, "12.3456" rounds to three decimals, "1.234" and "1.234,5" read it
  // as a thousands point, "1.5" is refused in the whole-number edit, and "1,234.5", "1.2.3",
  // "12.34,5" and "R$ 5" are refused.
  const struct {
    QLineEdit* edit;
    const char* colado;
    const char* visto;  // null: refused
  } casos[] = {
      {qtde, "1.5", "1,5"},         {qtde, "2.50", "2,5"},       {qtde, "12.3456", "12,346"},
      {qtde, "0.500", "0,5"},       {qtde, "1.234,5", "1234,5"}, {qtde, "1.234", "1234"},
      {qtde, "1,234.5", nullptr},   {qtde, "1.2.3", nullptr},    {qtde, "12.34,5", nullptr},
      {qtde, "R$ 5", nullptr},      {inteira, "1.234", "1234"},  {inteira, "1.5", nullptr},
      {preco, "1.234,5", "1.234,50"}, {preco, "49.9", "49,90"},  {preco, "4,990.00", nullptr},
  };
  // Every case runs twice: once pasted with Ctrl+V and once through the context menu's "Colar".
  for (const auto& cola : {std::function<void(QLineEdit*)>(colaComCtrlV), std::function<void(QLineEdit*)>(colaPeloMenu)}) {
    for (const auto& c : casos) {
      const std::string caso = std::string(c.colado) + " into " + dynamic_cast<TCustomEdit*>(c.edit)->ClassName().toStdString();
      // The price edit is given a value so that it shows "7,00"; the others get the plain text
      // "7".
      if (c.edit == preco)
        preco->SetValue(7);
      else
        dynamic_cast<TCustomEdit*>(c.edit)->SetText(QStringLiteral("7"));
      QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
      QTest::mouseClick(c.edit, Qt::LeftButton, {}, QPoint(c.edit->width() - 4, c.edit->height() / 2));
      QTest::keyClick(c.edit, Qt::Key_A, Qt::ControlModifier);
      // The number of boxes shown so far is noted, so that a refused paste must add exactly one
      // and an accepted paste none.
      const size_t caixas = dialogos.Boxes().size();
      // For a refusal, the answer is queued before the paste; the message names the pasted text in
      // quotes.
      if (!c.visto) dialogos.Answer(QStringLiteral("O texto colado não é um número: \"%1\"").arg(QString::fromLatin1(c.colado)), IDOK);
      cola(c.edit);
      EXPECT_EQ(dialogos.Boxes().size(), caixas + (c.visto ? 0 : 1)) << caso;
      QTest::keyClick(c.edit, Qt::Key_Tab);
      // A refused paste leaves the text held before it, which is "7,00" in the price edit and "7"
      // elsewhere.
      const char* mantido = c.edit == preco ? "7,00" : "7";
      EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.visto ? c.visto : mantido)) << caso;
    }
  }
}
