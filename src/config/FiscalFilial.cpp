/*
 * Builds and runs the branch's fiscal, certificate and Pix pages, which write the branches table
 * directly. Each control stays read-only until its page's edit button is pressed. The confirm
 * button then writes only that page's columns to the current branch's row, commits while keeping
 * the form's transaction open, and rereads the branches back on the same code. Files are read
 * whole under a size cap and stored with their name in a separate work transaction. Downloads and
 * the picture read the bytes back from the row. Every action first needs a current branch with a
 * code above zero.
 */
#include "config/FiscalFilial.h"
#include "config/PaginasConfiguracao.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "os/Paths.h"
#include "os/ReadFile.h"
#include "os/WholeFile.h"
#include "shared/Transacao.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A branch's certificate (A1) and its Pix QR code picture are a few
// kilobytes; a file over this is neither.
constexpr qint64 kTamanhoMaximoArquivoFilial = 1024 * 1024;

// The statement on the branch's row.
TSql DaFilial(TSql sql, int filial) {
  // Appends the where clause and binds the branch code, so every statement built here touches only
  // that one row.
  return sql.Linha(QStringLiteral("where codigo = :CODIGO"), QStringLiteral("CODIGO"), filial);
}
TSql DaFilial(const QString& sql, int filial) { return DaFilial(TSql{sql}, filial); }

// A line edit is only made read-only, so its text can still be selected; any other control is
// disabled. The white background marks what may be typed in, and an empty style restores the
// default look.
void Editavel(QWidget* controle, bool sim) {
  if (auto* e = qobject_cast<QLineEdit*>(controle)) e->setReadOnly(!sim);
  else controle->setEnabled(sim);
  controle->setStyleSheet(sim ? QStringLiteral("background: white;") : QString());
}

}  // namespace

TFiscalFilial::TFiscalFilial(TComponent* dono, TIBDataSet* filiais, TIBTransaction* transacao, QWidget* fiscal,
                             TPageControl* paginas)
    : dono_(dono), filiais_(filiais), transacao_(transacao) {
  // Owned by the form, and used only for the file updates in atualizaFilial.
  IBTransactionTrab = new TIBTransaction(dono);
  IBTransactionTrab->Name = QStringLiteral("IBTransactionTrab");
  DefineOpcoes(IBTransactionTrab, kTransacaoTrabalho);
  // Without the data module, the transaction is left with no database.
  if (DataModule1) IBTransactionTrab->SetDefaultDatabase(DataModule1->IBDatabase1);

  montaFiscal(fiscal);
  montaCertificado(paginas);
  montaQrCodePix(paginas);
  // The dialogs are made after the pages. The buttons' handlers read OpenDialog1 and OpenDialog2
  // only when clicked, not when they are built.
  OpenDialog1 = new TOpenDialog(dono);
  OpenDialog1->Title = QStringLiteral("Selecione o Certificado A1");
  OpenDialog1->Filter = QStringLiteral("Arquivos PFX|*.pfx|Todos|*.*");
  OpenDialog2 = new TOpenDialog(dono);
  OpenDialog2->Title = QStringLiteral("Selecione o QR Code Pix");
  OpenDialog2->Filter = QStringLiteral("Arquivos JPG|*.jpg|Todos|*.*");
  SaveDialog1 = new TSaveDialog(dono);
}

void TFiscalFilial::montaFiscal(QWidget* fiscal) {
  auto* v = new QVBoxLayout(fiscal);
  TLabel* nota = CriaLabel(dono_, QString(),
                           QStringLiteral("ATENÇÃO: As informações abaixo somente devem ser alteradas sob estrita \n"
                                          "supervisão do suporte técnico do sistema!"));
  v->addWidget(nota);
  PageControlFiscal = CriaPaginas(dono_, QStringLiteral("PageControlFiscal"));
  v->addWidget(PageControlFiscal, 1);
  // Digits only.
  auto numero = [this](const QString& nome, int digitos) {
    TEdit* e = CriaEdit(dono_, nome, {.Largura = digitos + 2, .Maximo = digitos});
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    return e;
  };
  ComboSimplesNacional = CriaLista(dono_, QStringLiteral("ComboSimplesNacional"), {"Sim", "Não"});
  EditNrDav = numero(QStringLiteral("EditNrDav"), 9);
  ComboAmbienteNf = CriaLista(dono_, QStringLiteral("ComboAmbienteNf"), {"Não Configurado", "Homologação", "Produção"});
  ComboIntegracaoNf = CriaLista(dono_, QStringLiteral("ComboIntegracaoNf"),
                                {"0 - Não Configurado", "1 - Zorvek Webservice", "2 - UniNFe Local"});
  EditSerieNfHom = numero(QStringLiteral("EditSerieNfHom"), 3);
  EditNrUltNfHom = numero(QStringLiteral("EditNrUltNfHom"), 9);
  EditSerieNf = numero(QStringLiteral("EditSerieNf"), 3);
  EditNrUltNf = numero(QStringLiteral("EditNrUltNf"), 9);
  struct Linha { QString rotulo; QWidget* controle; };
  const std::vector<std::pair<QString, std::vector<Linha>>> linhas{
      {"Parâmetros Básicos", {{"Empresa no Simples Nacional:", ComboSimplesNacional}}},
      {"Cupom Fiscal", {{"Nr Último DAV:", EditNrDav}}},
      {"NFe Parâmetros", {{"Ambiente da NFe:", ComboAmbienteNf}, {"Forma de Integração Nfe:", ComboIntegracaoNf}}},
      {"NFe Homologação", {{"Série da NFe - Homlogação:", EditSerieNfHom}, {"Nr Última NFe - Homlogação:", EditNrUltNfHom}}},
      {"NFe Produção", {{"Série da NFe:", EditSerieNf}, {"Nr Última NFe:", EditNrUltNf}}}};
  // Five pages, matching the five rows of linhas and the five-slot button arrays. fiscais_ gets
  // each page's controls in this same order, and BitBtnConfirmarFiscalClick relies on that order
  // to write the page's columns.
  for (int i = 0; i < 5; ++i) {
    TTabSheet* t = CriaPagina(dono_, PageControlFiscal, QString(), linhas[i].first);
    LayoutCampos l(dono_);
    std::vector<QWidget*> controles;
    for (const Linha& x : linhas[i].second) {
      l.Linha(x.rotulo, x.controle);
      controles.push_back(x.controle);
    }
    fiscais_.push_back(controles);
    // The buttons pass the page number counted from 1 (slot 0 is page 1), and the click handlers
    // turn it back into an index with pagina - 1.
    BitBtnEditarFiscal[i] = CriaBitBtn(dono_, QStringLiteral("BitBtnEditarFiscal%1").arg(i + 1), QStringLiteral("Editar Dados"),
                                  [this, i] { BitBtnEditarFiscalClick(i + 1); });
    BitBtnConfirmarFiscal[i] = CriaBitBtn(dono_, QStringLiteral("BitBtnConfirmarFiscal%1").arg(i + 1),
                                     QStringLiteral("Confirmar Edição"), [this, i] { BitBtnConfirmarFiscalClick(i + 1); });
    l.Linha(QString(), {BitBtnEditarFiscal[i], BitBtnConfirmarFiscal[i]});
    PoeLayout(t, l);
  }
}

void TFiscalFilial::montaCertificado(TPageControl* paginas) {
  TTabSheet* cert = CriaPagina(dono_, paginas, QString(), QStringLiteral("Certificado"));
  EditCertNomArq = CriaEdit(dono_, QStringLiteral("EditCertNomArq"), {.SomenteLeitura = true});
  EditCertDatVal = CriaData(dono_, QStringLiteral("EditCertDatVal"));
  EditCertSenha = CriaEdit(dono_, QStringLiteral("EditCertSenha"));
  EditCertSenha->SetPasswordChar(QLatin1Char('*'));
  CheckBoxMostraSenha = CriaCaixaMarcar(dono_, QStringLiteral("CheckBoxMostraSenha"), QStringLiteral("Mostrar"));
  // The certificate's password is shown only to a supervisor's signature.
  CheckBoxMostraSenha->OnClick = [this](TObject*) {
    // Only ticking the box asks a supervisor; unticking it masks the password again at once. A
    // refusal unticks the box, so the password stays masked.
    if (CheckBoxMostraSenha->Checked() &&
        !AutorizacaoSupervisor(QStringLiteral("Mostra a senha do certificado da filial ") +
                               QString::number(codigoFilial()))) {
      CheckBoxMostraSenha->SetChecked(false);
    }
    // An empty character shows the text plainly.
    EditCertSenha->SetPasswordChar(CheckBoxMostraSenha->Checked() ? QChar() : QLatin1Char('*'));
  };
  BitBtnEditarDadosCertificado = CriaBitBtn(dono_, "BitBtnEditarDadosCertificado", "Editar Dados",
                                            [this] { BitBtnEditarDadosCertificadoClick(); });
  BitBtnConfirmarDadosCertificado = CriaBitBtn(dono_, "BitBtnConfirmarDadosCertificado", "Confirmar Edição",
                                               [this] { BitBtnConfirmarDadosCertificadoClick(); });
  BitBtnSelecionaArquivoCertificado = CriaBitBtn(dono_, "BitBtnSelecionaArquivoCertificado", "Selecionar Arquivo", [this] {
    // The certificate and the picture share the same helpers, which differ only in the pair of
    // columns they work on: name and bytes.
    gravaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"), OpenDialog1, QStringLiteral("Certificado Atualizado!"));
  });
  BitBtnBaixaArquivoCertificado = CriaBitBtn(dono_, "BitBtnBaixaArquivoCertificado", "Baixar Arquivo", [this] {
    baixaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"), QStringLiteral("Salvar o Certificado A1 Como"));
  });
  BitBtnEliminaCertificado = CriaBitBtn(dono_, "BitBtnEliminaCertificado", "Eliminar Certificado", [this] {
    // Its password goes with it.
    eliminaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"), QStringLiteral("Confirma eliminação do Certificado?"),
                   QStringLiteral("Certificado Eliminado!"), QStringLiteral(", senha_cert = NULL"));
  });
  LayoutCampos lc(dono_);
  lc.Linha(QStringLiteral("Nome do Arquivo:"), EditCertNomArq)
      .Linha(QString(), {BitBtnSelecionaArquivoCertificado, BitBtnBaixaArquivoCertificado, BitBtnEliminaCertificado})
      .Linha(QStringLiteral("Data de Validade:"), EditCertDatVal)
      .Linha(QStringLiteral("Senha:"), {EditCertSenha, CheckBoxMostraSenha})
      .Linha(QString(), {BitBtnEditarDadosCertificado, BitBtnConfirmarDadosCertificado});
  PoeLayout(cert, lc);
}

void TFiscalFilial::montaQrCodePix(TPageControl* paginas) {
  TTabSheet* pix = CriaPagina(dono_, paginas, QString(), QStringLiteral("QR Code Pix"));
  EditQrCodePixNomArq = CriaEdit(dono_, QStringLiteral("EditQrCodePixNomArq"), {.SomenteLeitura = true});
  Image1 = new TImage(dono_);
  Image1->Name = QStringLiteral("Image1");
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->SetCenter(true);
  // The picture is scaled to fit a 200 by 200 box, centred and keeping its proportions.
  Image1->setFixedSize(200, 200);
  BitBtnSelecionaArquivoQrCodePix = CriaBitBtn(dono_, "BitBtnSelecionaArquivoQrCodePix", "Selecionar Arquivo JPG", [this] {
    gravaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"), OpenDialog2, QStringLiteral("QR Code Pix Atualizado!"));
  });
  BitBtnBaixaArquivoQrCodePix = CriaBitBtn(dono_, "BitBtnBaixaArquivoQrCodePix", "Baixar Arquivo", [this] {
    baixaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"), QStringLiteral("Salvar o QR Code Pix Como"));
  });
  BitBtnEliminaQrCodePix = CriaBitBtn(dono_, "BitBtnEliminaQrCodePix", "Eliminar QR Code", [this] {
    eliminaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"),
                   QStringLiteral("Confirma eliminação do QR Code Pix?"), QStringLiteral("QR Code Pix Eliminado!"));
  });
  LayoutCampos lp(dono_);
  lp.Linha(QStringLiteral("Nome do Arquivo:"), EditQrCodePixNomArq)
      .Linha(QString(), {BitBtnSelecionaArquivoQrCodePix, BitBtnBaixaArquivoQrCodePix, BitBtnEliminaQrCodePix})
      .Linha(QString(), Image1);
  PoeLayout(pix, lp);
}

int TFiscalFilial::codigoFilial() const {
  // Returns 0 when the branches are closed or empty, and every action returns early on a code of 0
  // or below.
  if (!filiais_->Active() || filiais_->IsEmpty()) return 0;
  return filiais_->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
}


// Back on the branch that was edited, its pages read again.
void TFiscalFilial::reabreFiliais(int codigo) {
  // Closing and opening again rereads the rows, so the committed values show. With code 0 the
  // dataset stays wherever opening leaves it.
  filiais_->Close();
  filiais_->Open();
  if (codigo > 0) filiais_->Locate(QStringLiteral("CODIGO"), codigo);
}

void TFiscalFilial::Mostra() {
  // Every control goes back to read-only and each page's edit button is turned back on, so an edit
  // left unconfirmed on one branch never carries over to another.
  for (auto& pagina : fiscais_)
    for (QWidget* c : pagina) Editavel(c, false);
  Editavel(EditCertDatVal, false);
  Editavel(EditCertSenha, false);
  // Another branch's password is hidden again.
  CheckBoxMostraSenha->SetChecked(false);
  EditCertSenha->SetPasswordChar(QLatin1Char('*'));
  for (int i = 0; i < 5; ++i) {
    BitBtnEditarFiscal[i]->SetEnabled(true);
    BitBtnConfirmarFiscal[i]->SetEnabled(false);
  }
  BitBtnEditarDadosCertificado->SetEnabled(true);
  BitBtnConfirmarDadosCertificado->SetEnabled(false);
  const int n = codigoFilial();
  // With no branch, the controls are only reset, not filled.
  if (n <= 0) return;
  TConsulta q(filiais_->Database(), DaFilial(QStringLiteral("select serie_nf, nr_ult_nf, nrdav, serie_nf_homol, nr_ult_nf_homol, "
                                                            "simples_nacional, ambiente_nfe, integracao_nfe, nomarq_cert, "
                                                            "datval_cert, senha_cert, nomarq_qrcodepix from filiais"),
                                             n),
              transacao_);
  q.Abre();
  auto texto = [&q](const char* c) { return q.Texto(q.Coluna(QLatin1String(c))); };
  // Each combo stores the first letter of its item, and that letter's index in letras is the item.
  // A stored "H" in "NHP" selects item 1, Homologação; an empty value, or a letter not listed,
  // leaves no item selected.
  auto seleciona = [](TComboBox* combo, const QString& valor, const QString& letras) {
    combo->SetItemIndex(valor.isEmpty() ? -1 : letras.indexOf(valor.left(1)));
  };
  seleciona(ComboSimplesNacional, texto("SIMPLES_NACIONAL"), QStringLiteral("SN"));
  seleciona(ComboAmbienteNf, texto("AMBIENTE_NFE"), QStringLiteral("NHP"));
  seleciona(ComboIntegracaoNf, texto("INTEGRACAO_NFE"), QStringLiteral("012"));
  EditNrDav->SetText(texto("NRDAV"));
  EditSerieNfHom->SetText(texto("SERIE_NF_HOMOL"));
  EditNrUltNfHom->SetText(texto("NR_ULT_NF_HOMOL"));
  EditSerieNf->SetText(texto("SERIE_NF"));
  EditNrUltNf->SetText(texto("NR_ULT_NF"));
  EditCertNomArq->SetText(texto("NOMARQ_CERT"));
  EditCertDatVal->SetDate(q.Data(q.Coluna(QStringLiteral("DATVAL_CERT"))));
  EditCertSenha->SetText(texto("SENHA_CERT"));
  EditQrCodePixNomArq->SetText(texto("NOMARQ_QRCODEPIX"));
  // The picture is read again too, so switching branches never leaves the previous branch's
  // picture shown.
  MostraQrCodePix();
}

void TFiscalFilial::BitBtnEditarFiscalClick(int pagina) {
  // pagina is counted from 1, and only that page's controls and buttons change.
  for (QWidget* c : fiscais_[pagina - 1]) Editavel(c, true);
  BitBtnEditarFiscal[pagina - 1]->SetEnabled(false);
  BitBtnConfirmarFiscal[pagina - 1]->SetEnabled(true);
}

namespace {
// Takes the item's first character, the same letter Mostra looks up: "Produção" gives "P", and an
// item starting with "1 - " gives "1".
QString Letra(TComboBox* c) { return c->Text().left(1); }
qlonglong Inteiro(TEdit* e) { return e->Text().trimmed().toLongLong(); }  // digits only; empty is 0
// The masked date edit with nothing typed ("  /  /  ").
bool DataEmBranco(const QString& texto) {
  // Mask characters are ignored; a single typed digit makes the date count as entered.
  return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

void TFiscalFilial::BitBtnConfirmarFiscalClick(int pagina) {
  const int n = codigoFilial();
  if (n <= 0) return;
  // Each page's columns and the values typed on it.
  const std::vector<std::vector<std::pair<QString, TValorSql>>> paginas{
      {{QStringLiteral("simples_nacional"), Letra(ComboSimplesNacional)}},
      {{QStringLiteral("nrdav"), Inteiro(EditNrDav)}},
      {{QStringLiteral("ambiente_nfe"), Letra(ComboAmbienteNf)}, {QStringLiteral("integracao_nfe"), Letra(ComboIntegracaoNf)}},
      {{QStringLiteral("serie_nf_homol"), Inteiro(EditSerieNfHom)}, {QStringLiteral("nr_ult_nf_homol"), Inteiro(EditNrUltNfHom)}},
      {{QStringLiteral("serie_nf"), Inteiro(EditSerieNf)}, {QStringLiteral("nr_ult_nf"), Inteiro(EditNrUltNf)}}};
  // Each value is bound to a new parameter of the statement, so typed text never enters the SQL.
  // For page 3 the result is "update filiais set ambiente_nfe = ?, integracao_nfe = ?", and
  // DaFilial then adds the branch's where clause. The rows of paginas must keep the page order
  // used in montaFiscal.
  TSql atualiza;
  QStringList colunas;
  for (const auto& [coluna, valor] : paginas[pagina - 1]) colunas << coluna + QStringLiteral(" = ") + atualiza.NovoParametro(valor);
  atualiza << QStringLiteral("update filiais set ") + colunas.join(QStringLiteral(", "));
  TConsulta(filiais_->Database(), DaFilial(atualiza, n), transacao_).Executa();
  // Commits the change while keeping the form's transaction, and the datasets opened in it, open.
  transacao_->CommitRetaining();
  Mensagem(QStringLiteral("Dados Alterados!"), 64);
  reabreFiliais(n);
}

void TFiscalFilial::BitBtnEditarDadosCertificadoClick() {
  Editavel(EditCertDatVal, true);
  Editavel(EditCertSenha, true);
  BitBtnEditarDadosCertificado->SetEnabled(false);
  BitBtnConfirmarDadosCertificado->SetEnabled(true);
}

void TFiscalFilial::BitBtnConfirmarDadosCertificadoClick() {
  const int n = codigoFilial();
  if (n <= 0) return;
  // A blank date clears the stored one; a date that does not exist is refused.
  const QDate validade = EditCertDatVal->Date();
  // Date() is invalid both for a blank edit and for an impossible date such as 31/02, so the text
  // tells them apart. Only the blank one goes on, stored as a cleared date.
  if (!validade.isValid() && !DataEmBranco(EditCertDatVal->Text())) {
    Mensagem(QStringLiteral("Data de Validade inválida!"), 16);
    EditCertDatVal->SetFocus();
    return;
  }
  TSql atualiza{QStringLiteral("update filiais set datval_cert = :DATVAL, senha_cert = :SENHA")};
  // The password is stored without surrounding spaces.
  atualiza.Param(QStringLiteral("DATVAL"), validade).Param(QStringLiteral("SENHA"), EditCertSenha->Text().trimmed());
  TConsulta(filiais_->Database(), DaFilial(atualiza, n), transacao_).Executa();
  transacao_->CommitRetaining();
  Mensagem(QStringLiteral("Dados Alterados!"), 64);
  reabreFiliais(n);
}

// One update of the branch's row in the work transaction, all or nothing.
void TFiscalFilial::atualizaFilial(int n, const TSql& atualiza, const QString& mensagem) {
  // ExecutaBotao runs the update and returns whether it got through, so the message shows only on
  // success. The branches are reread either way.
  if (ExecutaBotao(nullptr, [&] {
        // The work transaction is committed only after the update has run, so a failed update is
        // never committed.
        TTransacao t(IBTransactionTrab);
        TConsulta(filiais_->Database(), DaFilial(atualiza, n), IBTransactionTrab).Executa();
        t.Commit();
      }))
    Mensagem(mensagem, 64);
  reabreFiliais(n);
}

// Stores a chosen file's name and bytes in the branch's row.
void TFiscalFilial::gravaArquivo(const QString& colunaNome, const QString& colunaDados, TOpenDialog* dialogo,
                                      const QString& mensagem) {
  const int n = codigoFilial();
  // A cancelled dialog writes nothing.
  if (n <= 0 || !dialogo->Execute()) return;
  // Read as every file is (os/ReadFile.h): a FIFO or a device chosen is
  // refused at once, never waited on nor read without end.
  const os::FileRead lido = os::ReadWholeFile(dialogo->FileName, kTamanhoMaximoArquivoFilial);
  if (!lido.Ok()) {
    Application->ShowException(
        Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(dialogo->FileName, lido.Reason)));
    return;
  }
  // The column names go into the statement's text; the name and the bytes go as parameters.
  TSql atualiza{QStringLiteral("update filiais set %1 = :NOME, %2 = :DADOS").arg(colunaNome, colunaDados)};
  // Only the file's own name is stored, not its folder: "/certs/loja.pfx" stores "loja.pfx".
  atualiza.Param(QStringLiteral("NOME"), QFileInfo(dialogo->FileName).fileName().trimmed())
      .Param(QStringLiteral("DADOS"), lido.Data);
  atualizaFilial(n, atualiza, mensagem);
}

void TFiscalFilial::eliminaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& pergunta,
                                        const QString& mensagem, const QString& tambem) {
  const int n = codigoFilial();
  // Goes on only when the answer to the question is 6; any other answer leaves the row untouched.
  if (n <= 0 || Mensagem(pergunta, 36) != 6) return;
  // The name becomes an empty string, the bytes become NULL, and tambem is appended as further
  // assignments. For the certificate this gives "update filiais set nomarq_cert = '', dados_cert =
  // NULL, senha_cert = NULL".
  atualizaFilial(n, TSql{QStringLiteral("update filiais set %1 = '', %2 = NULL%3").arg(colunaNome, colunaDados, tambem)}, mensagem);
}

// Saves the branch's stored file where the user chooses; the proposed name
// is the work folder's, but the bytes go straight to the chosen file.
void TFiscalFilial::baixaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& titulo) {
  const int n = codigoFilial();
  if (n <= 0) return;
  // Both phases report a failure through this same message, and the download stops there.
  const auto erro = [](const Exception& e) { ShowMessage(QStringLiteral("Erro: ") + e.Message); };
  QString nome;
  QByteArray dados;
  // The row is read before the save dialog opens, so a failed read never asks where to save.
  if (!ExecutaBotao(
          nullptr,
          [&] {
            TConsulta q(filiais_->Database(),
                        DaFilial(TSql{QStringLiteral("select %1, %2 from filiais").arg(colunaNome, colunaDados)}, n), transacao_);
            q.Abre();
            nome = q.Texto(0).trimmed();
            dados = q.Bytes(1);
          },
          erro))
    return;
  // Only the stored name's last part: a stored path never leads elsewhere.
  SaveDialog1->FileName = QStringLiteral("c:\\zorvek\\") + os::LastComponent(nome);
  SaveDialog1->Title = titulo;
  // Cancelling the dialog writes nothing.
  if (!SaveDialog1->Execute()) return;
  if (!ExecutaBotao(
          nullptr,
          [&] {
            QString motivo;
            // A failed write is thrown, so ExecutaBotao reports it through erro and the success
            // message is skipped.
            if (!os::WriteWholeFile(os::LocalPath(SaveDialog1->FileName), dados, &motivo))
              throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(SaveDialog1->FileName, motivo));
          },
          erro))
    return;
  Mensagem(QStringLiteral("Arquivo salvo em ") + SaveDialog1->FileName, 64);
}

// The picture is read from the row's bytes; no work copy is left behind.
void TFiscalFilial::MostraQrCodePix() {
  const int n = codigoFilial();
  // Cleared first, so a branch with no picture, or with bytes that fail to load, shows an empty
  // box.
  Image1->Picture()->Clear();
  if (n <= 0) return;
  try {
    TConsulta q(filiais_->Database(), DaFilial(TSql{QStringLiteral("select dados_qrcodepix from filiais")}, n), transacao_);
    q.Abre();
    const QByteArray dados = q.Bytes(0);
    // Bytes that are empty or only whitespace count as no picture, and no message is shown.
    if (dados.trimmed().isEmpty()) return;
    QImage imagem;
    // Bytes that no image format can read are reported with a message instead of a picture.
    if (!imagem.loadFromData(dados)) throw Exception(QStringLiteral("Imagem inválida"));
    Image1->Picture()->Assign(imagem);
  } catch (const Exception& e) {
    ShowMessage(QStringLiteral("Erro: ") + e.Message);
  }
}
