/*
 * Stores files attached to a record in DOCUMENTOS and shows them in a window. Free functions build
 * the list query, read one stored file, and insert or delete rows on a work statement, each in its
 * own transaction. DocumentoExecutavel decides whether a file would run rather than open: it
 * checks the stored type, the desktop's types for the work copy's name, and the first bytes. The
 * window lists the owner's files, adds one read from disk, opens a non-executable one from a
 * private work copy, and deletes one. Scrolling only marks the preview stale, and each Timer2 tick
 * builds it.
 */
#include "catalogue/UnitDocumentos.h"

#include "ibx/IBX.h"
#include "os/Shell.h"
#include "os/ReadFile.h"
#include "os/WholeFile.h"
#include "rtl/SysUtils.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>
#include <QVBoxLayout>

namespace {

// This is both the preview's side in pixels and the bound a picture is scaled down to.
constexpr int kLarguraPrevia = 200;

const QString kSelecioneArquivo = QStringLiteral("Selecione um Arquivo Primeiro!");

// Types that Windows or a Unix desktop starts as programs, scripts,
// installers or shortcuts to programs.
bool TipoDePrograma(const QString& tipo) {
  // Matched against the trimmed, lower-cased stored type, so "EXE" and " exe " both match.
  static const QSet<QString> tipos = {
      QStringLiteral("exe"),  QStringLiteral("com"),      QStringLiteral("bat"),         QStringLiteral("cmd"),
      QStringLiteral("msi"),  QStringLiteral("msp"),      QStringLiteral("scr"),         QStringLiteral("pif"),
      QStringLiteral("cpl"),  QStringLiteral("dll"),      QStringLiteral("ocx"),         QStringLiteral("sys"),
      QStringLiteral("vb"),   QStringLiteral("vbs"),      QStringLiteral("vbe"),         QStringLiteral("js"),
      QStringLiteral("jse"),  QStringLiteral("wsf"),      QStringLiteral("wsh"),         QStringLiteral("ws"),
      QStringLiteral("ps1"),  QStringLiteral("psm1"),     QStringLiteral("hta"),         QStringLiteral("lnk"),
      QStringLiteral("url"),  QStringLiteral("reg"),      QStringLiteral("inf"),         QStringLiteral("msc"),
      QStringLiteral("scf"),  QStringLiteral("jar"),      QStringLiteral("application"), QStringLiteral("gadget"),
      QStringLiteral("sh"),   QStringLiteral("bash"),     QStringLiteral("zsh"),         QStringLiteral("ksh"),
      QStringLiteral("csh"),  QStringLiteral("fish"),     QStringLiteral("run"),         QStringLiteral("bin"),
      QStringLiteral("out"),  QStringLiteral("elf"),      QStringLiteral("so"),          QStringLiteral("appimage"),
      QStringLiteral("desktop"), QStringLiteral("command"), QStringLiteral("tool"),      QStringLiteral("app"),
      QStringLiteral("py"),   QStringLiteral("pyw"),      QStringLiteral("pl"),          QStringLiteral("rb"),
      QStringLiteral("php"),  QStringLiteral("deb"),      QStringLiteral("rpm"),         QStringLiteral("apk")};
  return tipos.contains(tipo);
}

// Bytes that make a program whatever the file is called: ELF, Windows "MZ",
// Mach-O, a "#!" interpreter line, a desktop launcher.
bool ConteudoDePrograma(const QByteArray& dados) {
  static const QByteArray inicios[] = {QByteArrayLiteral("\x7f" "ELF"), QByteArrayLiteral("#!"),
                                       QByteArrayLiteral("\xfe\xed\xfa\xce"), QByteArrayLiteral("\xfe\xed\xfa\xcf"),
                                       QByteArrayLiteral("\xce\xfa\xed\xfe"), QByteArrayLiteral("\xcf\xfa\xed\xfe")};
  // Any one matching prefix is enough; data shorter than every prefix matches none.
  for (const QByteArray& inicio : inicios)
    if (dados.startsWith(inicio)) return true;
  // A Windows program's header is binary (a text may well begin with "MZ").
  if (dados.startsWith("MZ") && dados.left(64).contains('\0')) return true;
  // A launcher header is looked for only in the first 8192 bytes, either at the start after
  // whitespace or at the start of any line.
  QByteArray cabeca = dados.left(8192);
  // A leading three-byte mark is dropped, so a header right after it still counts as being at the
  // start.
  if (cabeca.startsWith("\xef\xbb\xbf")) cabeca.remove(0, 3);
  return cabeca.trimmed().startsWith("[Desktop Entry]") || cabeca.contains("\n[Desktop Entry]");
}

// Types the desktop starts a program for (itself, an interpreter, an
// installer, a launcher); their sub-types (every script language of the
// database, say) count too.
bool TipoMimeDePrograma(const QMimeType& m) {
  static const char* const programas[] = {
      "application/x-executable",        "application/x-sharedlib",       "application/x-shellscript",
      "application/x-desktop",           "application/x-ms-dos-executable", "application/x-msdownload",
      "application/x-msi",               "application/x-ms-shortcut",     "application/x-msdos-program",
      "application/x-java-archive",      "application/x-java-jnlp-file",  "application/vnd.flatpak",
      "application/vnd.flatpak.ref",     "application/vnd.flatpak.repo",  "application/vnd.debian.binary-package",
      "application/x-rpm",               "application/vnd.android.package-archive", "application/vnd.appimage",
      "application/x-iso9660-appimage",  "application/x-mswinurl",        "text/x-python",
      "text/x-python3",                  "application/x-perl",            "application/x-ruby",
      "application/x-php",               "application/x-csh",             "application/javascript",
      "application/x-ms-ne-executable",  "application/x-snap",
      "application/vnd.snap",            "application/x-bat",             "application/x-powershell"};
  // An invalid type, as given for a name the database does not know, counts as no program.
  if (!m.isValid()) return false;
  for (const char* p : programas)
    if (m.inherits(QLatin1String(p))) return true;
  return false;
}

// What the desktop may take the work copy for: every type its final name
// may have, and the type it gives to that name with those bytes.
bool CopiaDePrograma(const QString& nomeFinal, const QByteArray& dados) {
  const QMimeDatabase banco;
  for (const QMimeType& m : banco.mimeTypesForFileName(nomeFinal))
    if (TipoMimeDePrograma(m)) return true;
  return TipoMimeDePrograma(banco.mimeTypeForFileNameAndData(nomeFinal, dados));
}

// A name that is safe as one file name in the work folder: letters, digits
// and a few signs, never a folder separator.
QString NomeSeguro(const QString& nome) {
  QString r;
  // Each character other than a letter, a digit, a space or one of - _ ( ) . becomes '_': "a/b:c"
  // gives "a_b_c".
  for (const QChar c : nome) r += (c.isLetterOrNumber() || QStringLiteral(" -_().").contains(c)) ? c : QLatin1Char('_');
  r = r.trimmed();
  if (r.startsWith(QLatin1Char('.'))) r.prepend(QLatin1Char('_'));  // neither hidden nor "." nor ".."
  return r.isEmpty() ? QStringLiteral("documento") : r;
}

}  // namespace

QString NomeCopiaTrabalho(const QString& tipo) {
  const QString t = tipo.trimmed();
  // Only the type is used and its case is kept: " pdf " gives "_work.pdf" and "a/b" gives
  // "_work.a_b".
  return QStringLiteral("_work.") + (t.isEmpty() ? QString() : NomeSeguro(t));
}

bool DocumentoExecutavel(const QString& tipo, const QByteArray& dados) {
  // The lower-casing serves only the fixed list; the type check is given the copy name built from
  // the type as stored, just as gravaCopia will name the file.
  const QString t = tipo.trimmed().toLower();
  // The cheapest test comes first, and any one of the three marks the file as executable.
  return TipoDePrograma(t) || CopiaDePrograma(NomeCopiaTrabalho(tipo), dados) || ConteudoDePrograma(dados);
}

// ---------------------------------------------------------------------------
// The statements

namespace {

// The statement is closed before and after, so it is idle whatever ran on it last; values are
// bound only once the new text is in place.
void Executa(TIBSQL* sql, const TSql& comando) {
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->Add(comando.Texto());
  comando.Liga(sql->Params());
  sql->ExecQuery();
  sql->Close();
}

}  // namespace

TSql SqlDocumentos(const QString& grupo, const QString& chave) {
  // The pieces make one select. NOME_COMPLETO_ARQ is joined in SQL as name, '.', type for the
  // grid, and the ids are listed in descending order.
  return TSql{QStringLiteral("select id_doc, data_grav, hora_grav, usucad, tipo_arq, nome_arq,"),
              QStringLiteral("(nome_arq || '.' || tipo_arq) nome_completo_arq"), QStringLiteral("from documentos"),
              QStringLiteral("where grupo_doc = :grupo_doc"), QStringLiteral("and chave_doc = :chave_doc"),
              QStringLiteral("order by id_doc desc")}
      .Param(QStringLiteral("grupo_doc"), grupo)
      .Param(QStringLiteral("chave_doc"), chave);
}

TDocumentoGuardado LeDocumento(TIBDatabase* banco, TIBTransaction* tr, int id) {
  TConsulta q(banco, TSql{QStringLiteral("SELECT tipo_arq, dados_arq FROM documentos WHERE id_doc = :id_doc")}.Param(
                         QStringLiteral("id_doc"), id),
              tr);
  const int tipo = q.Coluna(QStringLiteral("TIPO_ARQ")), dados = q.Coluna(QStringLiteral("DADOS_ARQ"));
  q.Abre();
  // No row means the id is no longer in the table since the list was read; the caller gets this as
  // an exception.
  if (q.Fim()) throw Exception(QStringLiteral("O arquivo não existe mais no banco de dados."));
  return {q.Texto(tipo).trimmed(), q.Bytes(dados)};
}

void IncluiDocumento(TIBSQL* sql, const TNovoDocumento& d) {
  // If Executa throws, Commit is never reached.
  TTransacao t(sql->Transaction());
  Executa(sql, TSql{QStringLiteral("INSERT INTO documentos (grupo_doc, chave_doc, usucad, nome_arq, tipo_arq, dados_arq) "
                                   "VALUES (:grupo_doc, :chave_doc, :usucad, :nome_arq, :tipo_arq, :dados_arq)")}
                   .Param(QStringLiteral("grupo_doc"), d.Grupo)
                   .Param(QStringLiteral("chave_doc"), d.Chave)
                   .Param(QStringLiteral("usucad"), d.Usuario)
                   .Param(QStringLiteral("nome_arq"), d.Nome)
                   .Param(QStringLiteral("tipo_arq"), d.Tipo)
                   .Param(QStringLiteral("dados_arq"), d.Dados));
  t.Commit();
}

void ExcluiDocumento(TIBSQL* sql, int id) {
  TTransacao t(sql->Transaction());
  Executa(sql, TSql{QStringLiteral("DELETE FROM documentos WHERE id_doc = :id_doc")}.Param(QStringLiteral("id_doc"), id));
  t.Commit();
}

// ---------------------------------------------------------------------------
// The window

TFormDocumentos::TFormDocumentos(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormDocumentos");
  SetText(QStringLiteral("Documentos"));

  Panel1 = CriaPainel(this, QStringLiteral("Panel1"));
  Label1 = CriaLabel(this, QStringLiteral("Label1"), QString());
  QFont fonte = Label1->font();
  fonte.setBold(true);
  Label1->setFont(fonte);
  (new QHBoxLayout(Panel1))->addWidget(Label1);

  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  if (DataModule1) {
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
    // The list reads on the data module's transaction, while inserts and deletes go through
    // IBTransactionTrab.
    IBDataSet1->SetTransaction(DataModule1->IBTransaction1);
  }
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBDataSet1);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"ID_DOC", "ID", 50},
                         {"DATA_GRAV", "Data", 80},
                         {"HORA_GRAV", "Hora", 70},
                         {"USUCAD", "Usuário", 60},
                         {"NOME_COMPLETO_ARQ", "Nome do Arquivo", 300}},
                        TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                                       dgRowSelect, dgAlwaysShowSelection, dgCancelOnExit});

  Label16 = CriaLabel(this, QStringLiteral("Label16"), QStringLiteral("Pré-Visualização de Imagens:"));
  ImagePrevia = new TImage(this);
  ImagePrevia->Name = QStringLiteral("ImagePrevia");
  ImagePrevia->SetStretch(true);
  ImagePrevia->SetProportional(true);
  ImagePrevia->setFixedSize(kLarguraPrevia, kLarguraPrevia);

  BitBtnNovoDoc = CriaBitBtn(this, QStringLiteral("BitBtnNovoDoc"), QStringLiteral("Incluir Novo Arquivo"));
  BitBtnAbrirDoc = CriaBitBtn(this, QStringLiteral("BitBtnAbrirDoc"), QStringLiteral("Abrir Arquivo Selecionado"));
  BitBtnExcluirDoc = CriaBitBtn(this, QStringLiteral("BitBtnExcluirDoc"), QStringLiteral("Excluir Arquivo Selecionado"));

  // A work transaction for inserts and deletes, kept apart from the list's transaction.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Name = QStringLiteral("OpenDialog1");
  OpenDialog1->Title = QStringLiteral("Selecione o Arquivo a Incluir");
  Timer2 = new TTimer(this);
  Timer2->Name = QStringLiteral("Timer2");
  // One-second ticks: after any amount of scrolling, at most one preview is built per tick.
  Timer2->SetInterval(1000);

  auto* previa = new QVBoxLayout;
  previa->addWidget(Label16);
  previa->addWidget(ImagePrevia);
  previa->addStretch();
  auto* meio = new QHBoxLayout;
  meio->addWidget(DBGrid1, 1);
  meio->addLayout(previa);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Panel1);
  tudo->addLayout(meio, 1);
  tudo->addLayout(LinhaDeBotoes({BitBtnNovoDoc, BitBtnAbrirDoc, BitBtnExcluirDoc}));
  resize(820, 420);

  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  IBDataSet1->AfterScroll = [this](TDataSet* ds) { IBDataSet1AfterScroll(ds); };
  Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
  BitBtnNovoDoc->OnClick = [this](TObject* s) { BitBtnNovoDocClick(s); };
  BitBtnAbrirDoc->OnClick = [this](TObject* s) { BitBtnAbrirDocClick(s); };
  BitBtnExcluirDoc->OnClick = [this](TObject* s) { BitBtnExcluirDocClick(s); };
}

// Closes first, so the new text and the GrupoDoc/ChaveDoc values replace any earlier list; both
// must be set before this call.
void TFormDocumentos::AbreLista() {
  const TSql lista = SqlDocumentos(GrupoDoc, ChaveDoc);
  IBDataSet1->Close();
  IBDataSet1->SelectSQL()->Clear();
  IBDataSet1->SelectSQL()->Add(lista.Texto());
  lista.Liga(IBDataSet1->Params());
  IBDataSet1->Open();
}

// Only queues the preview of the current row for the next timer tick.
void TFormDocumentos::AplicaAcesso() { PreviaPendente = true; }

void TFormDocumentos::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormDocumentos::FormClose(TObject* Sender, TCloseAction& Action) {
  // The timer stops first, so no tick runs while the form closes; then the work folder goes.
  Timer2->SetEnabled(false);
  removeCopias();
  TFormBase::FormClose(Sender, Action);
}

void TFormDocumentos::removeCopias() {
  // Removing the temporary folder takes every work copy under it; a folder that was never created
  // is left alone.
  if (trabalho_.isValid()) trabalho_.remove();
}

// Reopens with the same select and values after an insert or a delete.
void TFormDocumentos::reabreLista() {
  IBDataSet1->Close();
  IBDataSet1->Open();
  // An emptied list raises no scroll: its preview is cleared here.
  if (IBDataSet1->IsEmpty()) PreviaPendente = true;
}

QString TFormDocumentos::documentoAtual() {
  // An inactive or empty list gives an empty id, and so does a blank ID_DOC.
  const QString id = IBDataSet1->Active() && !IBDataSet1->IsEmpty()
                         ? IBDataSet1->FieldByName(QStringLiteral("ID_DOC"))->AsString().trimmed()
                         : QString();
  if (id.isEmpty()) Mensagem(kSelecioneArquivo, MB_ICONERROR);
  return id;
}

TDocumentoGuardado TFormDocumentos::leDocumento(const QString& id) {
  return LeDocumento(DataModule1 ? DataModule1->IBDatabase1 : nullptr, DataModule1 ? DataModule1->IBTransaction1 : nullptr,
                     id.toInt());
}

// Each file gets a folder of its own, so that a viewer still showing one
// file is not overwritten by another; the copy is named by its stored type
// alone (the stored name could give it another type) and is never
// executable.
QString TFormDocumentos::gravaCopia(const QString& id, const QString&, const QString& tipo, const QByteArray& dados) {
  // A work folder that could not be created stops the copy before any path is built from it.
  if (!trabalho_.isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta de trabalho."));
  // One subfolder per document id: document 42 of type "pdf" goes to <work>/42/_work.pdf.
  const QString pasta = trabalho_.filePath(id);
  // mkpath also succeeds when the folder already exists, so opening the same document twice writes
  // its copy again in the same place.
  if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta de trabalho."));
  const QString caminho = pasta + QLatin1Char('/') + NomeCopiaTrabalho(tipo);
  QString motivo;
  if (!os::WriteWholeFile(caminho, dados, &motivo, 0600))
    throw Exception(QStringLiteral("Não foi possível gravar a cópia de trabalho %1: %2").arg(caminho, motivo));
  return caminho;
}

void TFormDocumentos::BitBtnNovoDocClick(TObject*) {
  OpenDialog1->Filter = QStringLiteral("Todos os Arquivos (*.*)|*|Arquivos PDF (*.pdf)|*.pdf");
  if (!OpenDialog1->Execute()) return;
  const QFileInfo info(OpenDialog1->FileName);
  // A name that does not exist is ignored without a message.
  if (!info.exists()) return;
  // Read as every file is (os/ReadFile.h): a FIFO or a device chosen is
  // refused at once, never waited on, and no more than the bound is read,
  // even of a file that grows after it was chosen.
  const os::FileRead lido = os::ReadWholeFile(info.filePath(), kTamanhoMaximoDocumento);
  // Only the size gets its own message here; any other read failure is raised inside ExecutaBotao
  // below.
  if (lido.Outcome == os::ReadOutcome::TooLarge) {
    ShowMessage(QStringLiteral("O tamanho do arquivo não pode exceder 1 MByte."));
    return;
  }
  // completeBaseName keeps inner dots and suffix takes what follows the last one:
  // "nota.fiscal.pdf" gives name "nota.fiscal" and type "PDF".
  const QString nome = info.completeBaseName(), tipo = info.suffix().toUpper();
  // Counted after the split, so a 61-character name or a 21-character extension is refused.
  if (nome.size() > 60 || tipo.size() > 20) {
    ShowMessage(QStringLiteral("O nome do arquivo não pode exceder 60 caracteres, nem a extensão 20."));
    return;
  }
  // The list is reopened only when ExecutaBotao reports that the read and the insert completed
  // without an exception.
  if (!ExecutaBotao(nullptr, [&] {
        if (!lido.Ok())
          throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(info.filePath(), lido.Reason));
        IncluiDocumento(IBSQLTrab, {.Grupo = GrupoDoc, .Chave = ChaveDoc, .Usuario = FormBib ? FormBib->Sigla : QString(),
                                    .Nome = nome, .Tipo = tipo, .Dados = lido.Data});
      }))
    return;
  reabreLista();
}

void TFormDocumentos::BitBtnAbrirDocClick(TObject*) {
  const QString id = documentoAtual();
  if (id.isEmpty()) return;
  // Set inside the lambda and acted on after ExecutaBotao returns, so the refusal is a message of
  // its own and not an error.
  bool executavel = false;
  ExecutaBotao(
      nullptr,
      [&] {
        const QString nome = IBDataSet1->FieldByName(QStringLiteral("NOME_ARQ"))->AsString().trimmed();
        const TDocumentoGuardado documento = leDocumento(id);
        // Checked on the bytes just read from the database, before anything is written to disk.
        executavel = DocumentoExecutavel(documento.Tipo, documento.Dados);
        if (executavel) return;
        const QString caminho = gravaCopia(id, nome, documento.Tipo, documento.Dados);
        // A false result becomes an error naming the stored type, shown by the handler below.
        if (!os::OpenDocument(caminho))
          throw Exception(QStringLiteral("Nenhum programa do computador abre arquivos do tipo ") + documento.Tipo +
                          QLatin1Char('.'));
      },
      [](const Exception& e) { ShowMessage(QStringLiteral("Erro: ") + e.Message); });
  if (executavel)
    Mensagem(QStringLiteral("Por segurança este arquivo não será aberto: ele seria executado como um programa."),
             MB_ICONERROR);
}

void TFormDocumentos::BitBtnExcluirDocClick(TObject*) {
  const QString id = documentoAtual();
  if (id.isEmpty()) return;
  // The full name for the confirmation is read while the row is still current, before the list is
  // reopened.
  const QString nome = IBDataSet1->FieldByName(QStringLiteral("NOME_COMPLETO_ARQ"))->AsString().trimmed();
  if (Mensagem(QStringLiteral("Confirma a exclusão do arquivo ") + nome + QStringLiteral("?"),
               MB_YESNO + MB_ICONQUESTION) != IDYES)
    return;
  // The list is reopened and success shown only when ExcluiDocumento returned without an
  // exception.
  if (!ExecutaBotao(
          nullptr,
          [&] { ExcluiDocumento(IBSQLTrab, id.toInt()); },
          [](const Exception& e) { ShowMessage(QStringLiteral("Erro: ") + e.Message); }))
    return;
  reabreLista();
  MessageBox(QStringLiteral("Arquivo Excluído OK!"), QStringLiteral("Aviso do Sistema"), MB_ICONINFORMATION);
}

// Scrolling only marks the preview stale; the file is read at the next tick, so holding an arrow
// key reads at most one file per second.
void TFormDocumentos::IBDataSet1AfterScroll(TDataSet*) { PreviaPendente = true; }

void TFormDocumentos::Timer2Timer(TObject*) {
  if (!PreviaPendente) return;
  PreviaPendente = false;
  PreparaPrevia();
}

// Pictures the toolkit can read are shown scaled to the preview's width;
// any other file, an empty list or a failure leaves the preview blank.
void TFormDocumentos::PreparaPrevia() {
  // Cleared first, so nothing from the previous row survives any of the early returns.
  ImagePrevia->Picture()->Clear();
  if (!IBDataSet1->Active() || IBDataSet1->IsEmpty()) return;
  const QString id = IBDataSet1->FieldByName(QStringLiteral("ID_DOC"))->AsString().trimmed();
  const QByteArray tipo = IBDataSet1->FieldByName(QStringLiteral("TIPO_ARQ"))->AsString().trimmed().toLower().toLatin1();
  // The lower-cased stored type must be a format the image reader knows ("JPG" becomes "jpg");
  // only then is the file read from the database.
  if (id.isEmpty() || tipo.isEmpty() || !QImageReader::supportedImageFormats().contains(tipo)) return;
  try {
    QByteArray dados = leDocumento(id).Dados;
    QBuffer buffer(&dados);
    QImageReader leitor(&buffer);
    // The size comes from the header before decoding; an invalid size skips scaling and the
    // picture is read at full size.
    const QSize tamanho = leitor.size();
    // Only larger pictures are scaled: 800x400 is decoded at 200x100, while 150x100 stays as it
    // is.
    if (tamanho.isValid() && (tamanho.width() > kLarguraPrevia || tamanho.height() > kLarguraPrevia))
      leitor.setScaledSize(tamanho.scaled(kLarguraPrevia, kLarguraPrevia, Qt::KeepAspectRatio));
    const QImage imagem = leitor.read();
    if (!imagem.isNull()) ImagePrevia->Picture()->Assign(imagem);
  } catch (const Exception&) {
    // Not a picture after all, or gone: the preview stays blank.
  }
}

TFormDocumentos* AbreDocumentos(TComponent* Owner, const QString& grupo, const QString& chave, const QString& titulo,
                                const QString& cabecalho) {
  auto* f = NewForm<TFormDocumentos>(Owner);
  f->GrupoDoc = grupo;
  f->ChaveDoc = chave;
  f->SetText(titulo);
  f->Label1->SetText(cabecalho);
  // Group and key are set before AbreLista binds them, and AplicaAcesso then queues the first
  // preview.
  f->AbreLista();
  f->AplicaAcesso();
  f->Show();
  return f;
}
