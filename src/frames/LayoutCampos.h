#pragma once
// Layout builder: a form's fields as a list of rows, each a label and one or
// more controls side by side, optionally inside titled group boxes.
//
//   LayoutCampos campos(this);
//   campos.Linha("Código:", EditCodigo)
//         .Linha("Tamanhos:", {EditTam01, EditTam02, EditTam03});
//   auto& grupo = campos.Grupo("Formas de Parcelamento:");
//   grupo.Linha("", {CheckChePre, CheckCredia});
//   principal->addLayout(campos.Layout());
//
// Labels are named Label1, Label2... in the order they are made (the count is
// shared with the groups), unless a row gives a name.
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QWidget;
class TComponent;
class TLabel;
class TGroupBox;

class LayoutCampos {
public:
  // Controls and labels belong to `dono` (the form).
  explicit LayoutCampos(TComponent* dono);
  ~LayoutCampos();
  LayoutCampos(const LayoutCampos&) = delete;
  LayoutCampos& operator=(const LayoutCampos&) = delete;

  // A row: the label (none when the text is empty) and the controls, left
  // aligned. The last label made is in UltimoRotulo().
  LayoutCampos& Linha(const QString& rotulo, std::initializer_list<QWidget*> controles);
  LayoutCampos& Linha(const QString& rotulo, QWidget* controle) { return Linha(rotulo, {controle}); }
  // The same with the label's component name given.
  LayoutCampos& Linha(const QString& nomeRotulo, const QString& rotulo, std::initializer_list<QWidget*> controles);
  // A note after the controls of the last row ("(último dia de vendas...)").
  LayoutCampos& Nota(const QString& texto);
  // A second labelled field on the last row, after its controls: the row's
  // first control stays in the controls' column.
  LayoutCampos& Junto(const QString& rotulo, std::initializer_list<QWidget*> controles);
  LayoutCampos& Junto(const QString& rotulo, QWidget* controle) { return Junto(rotulo, {controle}); }
  // A group box spanning both columns; its rows are added to the builder returned.
  LayoutCampos& Grupo(const QString& titulo, const QString& nome = {});

  TLabel* UltimoRotulo() const { return ultimo_; }
  TGroupBox* Caixa() const { return caixa_; }
  // The grid of the rows (owned by the builder until it is put in a widget
  // or a layout).
  QGridLayout* Layout() const { return grade_; }

  // Limits a control's width to about `caracteres` characters of its font.
  static void Largura(QWidget* controle, int caracteres);
  // The words of the row (or of Junto) that name a control ("Observações:");
  // empty for a control laid out without them.
  static QString Rotulo(const QWidget* controle);

private:
  LayoutCampos(TComponent* dono, std::shared_ptr<int> contador, TGroupBox* caixa);
  TLabel* rotulo(const QString& nome, const QString& texto);
  QHBoxLayout* ultimaLinha() const;
  void acrescenta(QWidget* w);
  TComponent* dono_;
  std::shared_ptr<int> contador_;
  QGridLayout* grade_;
  TGroupBox* caixa_ = nullptr;
  TLabel* ultimo_ = nullptr;
  int linhas_ = 0;
  std::vector<std::unique_ptr<LayoutCampos>> grupos_;
};
