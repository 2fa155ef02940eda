// The keyboard rules of the program's forms, driven by real Qt key and wheel
// events through the whole chain (message hook, key preview, the control).
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "jvcl/JVCL.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBase.h"
#include "vcl/VCL.h"
#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Subclasses of the controls the rules name, under names of their own: the
// rules follow the class a control derives from.
class FakeSearchEdit : public TJvDBSearchEdit {
public:
  using TJvDBSearchEdit::TJvDBSearchEdit;
  QString ClassName() const override { return QStringLiteral("TBuscaLoja"); }
};
class FakeSearchCombo : public TJvDBSearchComboBox {
public:
  using TJvDBSearchComboBox::TJvDBSearchComboBox;
  QString ClassName() const override { return QStringLiteral("TListaLoja"); }
  void ReopenListSource() override { ++reopened; }
  int reopened = 0;
};
class CodigoEdit : public TDBEdit {
public:
  using TDBEdit::TDBEdit;
  QString ClassName() const override { return QStringLiteral("TCodigoEdit"); }
};

// A form of the program with a column of fields.
class FormCampos : public TFormBase {
public:
  explicit FormCampos(TComponent* owner) : TFormBase(owner) {
    auto* lay = new QVBoxLayout(this);
    Edit1 = add<TEdit>("Edit1");
    Edit2 = add<TEdit>("Edit2");
    Memo1 = add<TMemo>("Memo1");
    Validate1 = add<TJvValidateEdit>("Validate1");
    Calc1 = add<TJvCalcEdit>("Calc1");
    Busca1 = add<FakeSearchEdit>("Busca1");
    Combo1 = add<FakeSearchCombo>("Combo1");
    Grid1 = add<TStringGrid>("Grid1");
    Nav1 = add<TDBNavigator>("Nav1");
    Edit3 = add<TEdit>("Edit3");
    Codigo1 = add<CodigoEdit>("Codigo1");
    Qtde1 = CriaNumero(this, QStringLiteral("Qtde1"), {.Decimais = 3, .Largura = 10, .ZeroVazio = true});
    for (auto* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Memo1),
                    static_cast<QWidget*>(Validate1), static_cast<QWidget*>(Calc1), static_cast<QWidget*>(Busca1),
                    static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Grid1), static_cast<QWidget*>(Nav1),
                    static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Codigo1), static_cast<QWidget*>(Qtde1)})
      lay->addWidget(w);
    Grid1->SetRowCount(10);
    Grid1->SetOptions(Grid1->Options() << goEditing);
  }
  template <class T>
  T* add(const char* name) {
    T* c = new T(this);
    c->Name = QString::fromLatin1(name);
    return c;
  }
  TEdit *Edit1, *Edit2, *Edit3;
  TMemo* Memo1;
  TJvValidateEdit* Validate1;
  TJvCalcEdit* Calc1;
  FakeSearchEdit* Busca1;
  FakeSearchCombo* Combo1;
  TStringGrid* Grid1;
  TDBNavigator* Nav1;
  CodigoEdit* Codigo1;
  TJvValidateEdit* Qtde1;  // a quantity, as the stock windows make it
};

class BaseKeyboard : public ::testing::Test {
protected:
  void SetUp() override {
    form = NewForm<FormCampos>(nullptr);
    ShowAndActivate(form);
  }
  void TearDown() override { delete form.data(); }
  void focus(TWinControl* c) {
    c->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(c->Focused()) << c->Name.toStdString();
  }
  QPointer<FormCampos> form;
  ScriptedDialogs dialogs;
};

TEST_F(BaseKeyboard, EnterMovesToTheNextFieldUnlessTheFieldHasTagOne) {
  focus(form->Edit1);
  PressKey(VK_RETURN);
  EXPECT_TRUE(form->Edit2->Focused());
  // Also out of a combo box, whose typing happens in an inner line edit.
  focus(form->Combo1);
  PressKey(VK_RETURN);
  EXPECT_TRUE(form->Grid1->Focused());
  // A subclass of a data-aware edit moves on too.
  focus(form->Codigo1);
  PressKey(VK_RETURN);
  EXPECT_FALSE(form->Codigo1->Focused());

  // Tag 1: Enter reaches the field (and its key handler) as Enter; so does Tab.
  QList<WORD> seen;
  form->Edit1->Tag = 1;
  form->Edit1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen << key; };
  focus(form->Edit1);
  PressKey(VK_RETURN);
  PressKey(VK_TAB);
  EXPECT_TRUE(form->Edit1->Focused());
  EXPECT_EQ(seen, (QList<WORD>{VK_RETURN, VK_RETURN}));
}
TEST_F(BaseKeyboard, EnterInAMemoStaysEnter) {
  focus(form->Memo1);
  TypeText(QStringLiteral("a"));
  PressKey(VK_RETURN);
  TypeText(QStringLiteral("b"));
  EXPECT_TRUE(form->Memo1->Focused());
  ASSERT_EQ(form->Memo1->Lines()->Count(), 2);
  EXPECT_EQ(form->Memo1->Lines()->Strings(1), QStringLiteral("b"));
}

TEST_F(BaseKeyboard, TheWheelMovesTheCurrentRowOfAGrid) {
  focus(form->Grid1);
  form->Grid1->SetRow(3);
  // Towards the user: down; away from the user: up.
  TurnWheel(form->Grid1->viewport(), -1);
  EXPECT_EQ(form->Grid1->Row(), 4);
  TurnWheel(form->Grid1->viewport(), -1);
  EXPECT_EQ(form->Grid1->Row(), 5);
  TurnWheel(form->Grid1->viewport(), 1);
  EXPECT_EQ(form->Grid1->Row(), 4);
}

TEST_F(BaseKeyboard, ThePeriodTypesTheDecimalCommaInNumberFields) {
  struct Case {
    const char* what;
    TJvValidateEditDisplayFormat format;
    QString expected;
  };
  for (const Case& c : {Case{"float", dfFloat, QStringLiteral("12,5")}, Case{"integer", dfInteger, QStringLiteral("125")}}) {
    form->Validate1->SetDisplayFormat(c.format);
    form->Validate1->Clear();
    focus(form->Validate1);
    TypeText(QStringLiteral("12"));
    PressKey(VK_OEM_PERIOD);
    TypeText(QStringLiteral("5"));
    EXPECT_EQ(form->Validate1->Text(), c.expected) << c.what;
  }

  // Whatever the Tag.
  form->Calc1->Tag = 1;
  focus(form->Calc1);
  form->Calc1->selectAll();
  TypeText(QStringLiteral("7"));
  PressKey(VK_OEM_PERIOD);
  TypeText(QStringLiteral("25"));
  EXPECT_EQ(form->Calc1->Text(), QStringLiteral("7,25"));
  focus(form->Edit1);
  EXPECT_DOUBLE_EQ(form->Calc1->Value(), 7.25);

  // In a string grid the key opens the cell's editor with a comma.
  focus(form->Grid1);
  PressKey(VK_OEM_PERIOD);
  PressKey(VK_RETURN);
  EXPECT_EQ(form->Grid1->Cells(form->Grid1->Col(), form->Grid1->Row()), QStringLiteral(","));

  // Anywhere else the period stays a period.
  focus(form->Edit1);
  form->Edit1->Clear();
  PressKey(VK_OEM_PERIOD);
  EXPECT_EQ(form->Edit1->Text(), QStringLiteral("."));
}

// A quantity takes three decimals: the key of a fourth is refused, the
// comma typed with the period too, and what is read is the figure shown. A
// quantity pasted with more decimals is rounded from its digits as it is
// left (halves away from zero), not from the nearest double.
TEST_F(BaseKeyboard, AQuantityFieldTakesThreeDecimalsAndReadsThemExactly) {
  const struct {
    const char* digitado;
    const char* enquanto;
    const char* visto;
    qint64 milesimos;
  } digitados[] = {{"1,0005", "1,000", "1", 1000}, {"2.0015", "2,001", "2,001", 2001}, {"0,125", "0,125", "0,125", 125}};
  for (const auto& c : digitados) {
    Redigita(form->Qtde1, QString::fromLatin1(c.digitado));
    EXPECT_EQ(form->Qtde1->Text(), QString::fromLatin1(c.enquanto)) << c.digitado;
    Clica(form->Edit1);
    EXPECT_EQ(form->Qtde1->Text(), QString::fromLatin1(c.visto)) << c.digitado;
    EXPECT_EQ(form->Qtde1->ValorExato(), Currency::FromScaled(c.milesimos, 3)) << c.digitado;
  }
  const struct {
    const char* colado;
    const char* visto;
    qint64 milesimos;
  } colados[] = {{"1,0005", "1,001", 1001}, {"2,0005", "2,001", 2001}, {"0,0015", "0,002", 2}, {"1,0045", "1,005", 1005}};
  for (const auto& c : colados) {
    QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
    Redigita(form->Qtde1, QString());
    PressKey('V', {ssCtrl});
    Clica(form->Edit1);
    EXPECT_EQ(form->Qtde1->Text(), QString::fromLatin1(c.visto)) << c.colado;
    EXPECT_EQ(form->Qtde1->ValorExato(), Currency::FromScaled(c.milesimos, 3)) << c.colado;
  }
}

TEST_F(BaseKeyboard, F5ReopensASearchListAndF6ClearsASearchEditUnlessTagIsOne) {
  focus(form->Combo1);
  PressKey(VK_F5);
  EXPECT_EQ(form->Combo1->reopened, 1);
  form->Combo1->Tag = 1;
  PressKey(VK_F5);
  EXPECT_EQ(form->Combo1->reopened, 1);

  Redigita(form->Busca1, QStringLiteral("ABC"));
  PressKey(VK_F6);
  EXPECT_EQ(form->Busca1->Text(), QString());
  Redigita(form->Busca1, QStringLiteral("ABC"));
  form->Busca1->Tag = 1;
  PressKey(VK_F6);
  EXPECT_EQ(form->Busca1->Text(), QStringLiteral("ABC"));
}

TEST_F(BaseKeyboard, TwoOpenFormsApplyTheRulesWithoutDoublingThem) {
  QPointer<FormCampos> other = NewForm<FormCampos>(nullptr);
  ShowAndActivate(form);
  ASSERT_EQ(TApplicationEvents::InstanceCount(), 2);

  focus(form->Edit1);
  PressKey(VK_RETURN);
  EXPECT_TRUE(form->Edit2->Focused()) << "Enter moved one field, not two";

  int enters = 0;
  form->Edit1->Tag = 1;
  form->Edit1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { enters += key == VK_RETURN; };
  focus(form->Edit1);
  PressKey(VK_TAB);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(form->Edit1->Focused());

  // The list is reopened once per open form, to the same end.
  focus(form->Combo1);
  PressKey(VK_F5);
  EXPECT_EQ(form->Combo1->reopened, 2);

  // The period is a comma once, not something else.
  form->Validate1->SetDisplayFormat(dfFloat);
  form->Validate1->Clear();
  focus(form->Validate1);
  TypeText(QStringLiteral("3"));
  PressKey(VK_OEM_PERIOD);
  EXPECT_EQ(form->Validate1->Text(), QStringLiteral("3,"));
  delete other.data();
  EXPECT_EQ(TApplicationEvents::InstanceCount(), 1);
}

TEST_F(BaseKeyboard, EnterPressesTheFocusedNavigatorButton) {
  QList<TNavigateBtn> pressed;
  form->Nav1->OnClick = [&](TObject*, TNavigateBtn b) { pressed << b; };
  form->Nav1->Button(nbNext)->setFocus();
  QApplication::processEvents();
  PressKey(VK_RETURN);
  EXPECT_EQ(pressed, (QList<TNavigateBtn>{nbNext}));
}

}  // namespace
