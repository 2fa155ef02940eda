#pragma once
// The small stocktaking windows that do one thing to one branch and close
// (full zeroing, saving a snapshot): the branch edit, the action button, the
// read and work statements, and the run of the action: controls disabled,
// window at the left edge, hourglass; on success the message and Close; on
// failure the database's message and the controls enabled again.
#include "shell/UnitBase.h"
#include "stock/JanelaPostagem.h"
#include <QString>
#include <functional>

class TEdit;
class TBitBtn;
class TIBSQL;
class TIBTransaction;
class QVBoxLayout;

class TFormFilialBalanco : public TFormBase, public TJanelaPostagem {
public:
  explicit TFormFilialBalanco(TComponent* Owner);

  TEdit* EditFilial;
  TBitBtn* BitBtn1;
  TIBSQL* IBSQLPesq;  // reads on the default transaction
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  // An empty branch is asked for at the button, with the window's own words.
  TEdit* FilialDigitada() const override { return EditFilial; }
  QList<QWidget*> BotoesQueConferemFilial() const override;
  TFilialVazia FilialVazia() const override { return TFilialVazia::Passa; }
  std::optional<TPostagemEstoque> QuantidadeDigitada() const override { return std::nullopt; }

  virtual void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

protected:
  // Runs the posting; "mensagemOk" then closes the window.
  void Executa(const std::function<void()>& postagem, const QString& mensagemOk);
  QVBoxLayout* Principal() const { return principal_; }

private:
  QVBoxLayout* principal_;
};
