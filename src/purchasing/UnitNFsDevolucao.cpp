/*
 * Builds the "NFs de Devolução" window: a data-aware grid over NFS ordered by issuer CNPJ, series
 * and number (all descending), a page with the system version and the signing program's
 * certificates, and buttons that act on the grid's current row. On creation it reads the kernel
 * version, queries certificates only when the station's EmiteNf flag is "S", opens the list and
 * routes the status column's text through DescricaoStatusNFe. The three settling buttons share one
 * path: notaPendente accepts the current row only while its status is still pending, the work runs
 * inside ExecutaBotao, and informa reopens the list and reports the resulting status.
 */
#include "purchasing/UnitNFsDevolucao.h"
#include "ibx/DataSource.h"
#include "ibx/IBX.h"
#include "net/IdHTTP.h"
#include "purchasing/CertificadosNFe.h"
#include "purchasing/TransmissaoNFe.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QSysInfo>
#include <QVBoxLayout>

// Splits the kernel version on dots and keeps the first two parts, cutting the second at its first
// dash: "6.1-rc3" gives 6 and 1, and "5.15.0-91-generic" gives 5 and 15. With fewer than two
// parts, or either part not numeric, Lida stays false. Descricao is filled in every case.
TVersaoSistema VersaoSistema() {
  TVersaoSistema v;
  const QStringList partes = QSysInfo::kernelVersion().split(QLatin1Char('.'));
  bool okMaior = false, okMenor = false;
  if (partes.size() >= 2) {
    v.Maior = partes[0].toInt(&okMaior);
    v.Menor = partes[1].section(QLatin1Char('-'), 0, 0).toInt(&okMenor);
  }
  v.Lida = okMaior && okMenor;
  v.Descricao = QSysInfo::prettyProductName();
  return v;
}

// Surrounding blanks are ignored, so " 2 " shows as "2-Autorizada"; any text other than the six
// digits comes back trimmed but otherwise unchanged.
QString DescricaoStatusNFe(const QString& status) {
  const QString s = status.trimmed();
  if (s == QLatin1String("0")) return QStringLiteral("0-Gerada, não enviada");
  if (s == QLatin1String("1")) return QStringLiteral("1-Enviada");
  if (s == QLatin1String("2")) return QStringLiteral("2-Autorizada");
  if (s == QLatin1String("3")) return QStringLiteral("3-No UniNFe, aguardando retorno");
  if (s == QLatin1String("4")) return QStringLiteral("4-Enviada, aguardando resposta");
  if (s == QLatin1String("5")) return QStringLiteral("5-Não autorizada");
  return s;
}

TFormNFsDevolucao::TFormNFsDevolucao(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormNFsDevolucao");
  SetText(QStringLiteral("NFs de Devolução"));

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetNFs = CriaPagina(this, PageControl1, QStringLiteral("TabSheetNFs"), QStringLiteral("NFs de Devolução"));
  TabSheetAmbienteUniNFe = CriaPagina(this, PageControl1, QStringLiteral("TabSheetAmbienteUniNFe"),
                                      QStringLiteral("Ambiente UniNFe"));

  // The query has no WHERE clause, so the grid lists every row of NFS, newest numbers first within
  // each issuer and series.
  IBDataSetNFe = CriaQueryTrab(this);
  IBDataSetNFe->Name = QStringLiteral("IBDataSetNFe");
  IBDataSetNFe->SQL()->Add(QStringLiteral("SELECT * FROM NFS"));
  IBDataSetNFe->SQL()->Add(QStringLiteral("ORDER BY CNPJ_EMIT DESC, SERIE DESC, NR_NF DESC"));
  DataSourceNFe = CriaFonte(this, QStringLiteral("DataSourceNFe"), IBDataSetNFe);
  // Every column centred, title and cells.
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourceNFe,
                        {{"CNPJ_EMIT", "CNPJ Emit.", 100, true, true}, {"SERIE", "Série", 35, true, true},
                         {"NR_NF", "Nr NF", 0, true, true}, {"DATEMI", "Dt.Emissão", 0, true, true},
                         {"HORA_ENVIO", "Hora", 0, true, true}, {"CNPJ_DEST", "CNPJ Dest.", 100, true, true},
                         {"STATUS_SEFAZ", "Status", 230, true, true}});
  BitBtnProsseguir = CriaBitBtn(this, QStringLiteral("BitBtnProsseguir"), QStringLiteral("Atualizar"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Emitir NF de Devolução a partir do Arquivo XML da NF de Entrada"));
  BitBtnRecolhe = CriaBitBtn(this, QStringLiteral("BitBtnRecolhe"), QStringLiteral("Recolher Retorno do UniNFe"));
  BitBtnReenvia = CriaBitBtn(this, QStringLiteral("BitBtnReenvia"), QStringLiteral("Reenviar NF"));
  BitBtnDesfecho = CriaBitBtn(this, QStringLiteral("BitBtnDesfecho"), QStringLiteral("Registrar Desfecho"));
  IBTransactionTrab = CriaTransacaoTrab(this);
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
  // Only the refresh and settling buttons go on the list's page; BitBtn1 goes below the page
  // control so it stays reachable from both pages.
  auto* lista = new QVBoxLayout(TabSheetNFs);
  lista->addLayout(LinhaDeBotoes({BitBtnProsseguir, BitBtnRecolhe, BitBtnReenvia, BitBtnDesfecho}));
  lista->addWidget(DBGrid1, 1);

  Memo2 = CriaMemo(this, QStringLiteral("Memo2"), {.SomenteLeitura = true, .Quebra = false});
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.SomenteLeitura = true, .Quebra = false});
  Memo2->setMaximumHeight(60);
  auto* ambiente = new QVBoxLayout(TabSheetAmbienteUniNFe);
  ambiente->addWidget(CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("Informações Diversas:")));
  ambiente->addWidget(Memo2);
  ambiente->addWidget(Memo1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControl1, 1);
  principal->addLayout(LinhaDeBotoes({BitBtn1}));
  resize(760, 480);

  // The form's events and every button are wired to this object's methods here; FormCreate runs
  // through OnCreate, not from the constructor.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtnProsseguir->OnClick = [this](TObject* s) { BitBtnProsseguirClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtnRecolhe->OnClick = [this](TObject* s) { BitBtnRecolheClick(s); };
  BitBtnReenvia->OnClick = [this](TObject* s) { BitBtnReenviaClick(s); };
  BitBtnDesfecho->OnClick = [this](TObject* s) { BitBtnDesfechoClick(s); };
}

void TFormNFsDevolucao::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetActivePageIndex(0);
  MostraVersaoSistema();
  // The same station flag decides both whether certificates are queried and whether their page is
  // visible, so a station that does not issue NF-e never shows an empty certificate page.
  AmbienteUniNFeOk = FormBib->EmiteNf == QLatin1String("S");
  if (AmbienteUniNFeOk) ConsultaCertificadosUniNFe();
  TabSheetAmbienteUniNFe->SetTabVisible(AmbienteUniNFeOk);
  IBDataSetNFe->Open();
  // Null status shows as blank; any other value shows its description, e.g. "5" as "5-Não
  // autorizada". Sorting and stored values are unaffected.
  IBDataSetNFe->FieldByName(QStringLiteral("STATUS_SEFAZ"))->OnGetText = [](const TField* f) {
    return f->IsNull() ? QString() : DescricaoStatusNFe(f->AsString());
  };
}

// When the version cannot be read, only the English warning appears: Memo2 stays empty and the
// minimum check is skipped. A kernel 2.6 gives Maior 2, which is below VersaoMinimaSistema (3),
// and produces the Portuguese warning after the line is shown.
void TFormNFsDevolucao::MostraVersaoSistema() {
  Memo2->Clear();
  const TVersaoSistema v = VersaoSistema();
  if (!v.Lida) {
    ShowMessage(QStringLiteral("Unable to find the Version"));
    return;
  }
  Memo2->Lines()->Add(QStringLiteral("Versão do Sistema: %1 (núcleo %2.%3)").arg(v.Descricao).arg(v.Maior).arg(v.Menor));
  if (v.Maior < VersaoMinimaSistema)
    ShowMessage(QStringLiteral("Versão muito antiga do sistema. É preciso núcleo Linux %1 ou superior.").arg(VersaoMinimaSistema));
}

void TFormNFsDevolucao::ConsultaCertificadosUniNFe() {
  const TConsultaCertificados c = ConsultaCertificados();
  // Memo1 is cleared even when the query is still running, so this form's page then stays empty.
  Memo1->Clear();
  // A query already waiting (another of these forms opening) will fill the shared list.
  if (c.Situacao == TSituacaoConsulta::EmAndamento) return;
  // The session's list is rebuilt from this answer alone; on an invalid return or an unsaved
  // request it is left empty, after a warning with flag 48.
  FormBib->MemoCertificados.Clear();
  switch (c.Situacao) {
    case TSituacaoConsulta::Respondida:
      for (const TCertificadoNFe& cert : c.Certificados) {
        Memo1->Lines()->Add(cert.Cnpj + QStringLiteral(" - ") + cert.Nome);
        FormBib->MemoCertificados.Add(cert.Cnpj);
      }
      break;
    case TSituacaoConsulta::RetornoInvalido:
      Mensagem(QStringLiteral("Retorno inválido da consulta de certificados digitais!\n\n") + c.Erro, 48);
      break;
    case TSituacaoConsulta::PedidoNaoGravado:
      Mensagem(QStringLiteral("Não foi possível consultar os certificados digitais!\n\n") + c.Erro, 48);
      break;
    default:
      // No answer: the lists stay empty, and the return form refuses the
      // branches that need a certificate.
      break;
  }
}

// Close then Open re-runs the query, so statuses changed by other forms or stations appear.
void TFormNFsDevolucao::ReabreLista() {
  IBDataSetNFe->Close();
  IBDataSetNFe->Open();
}

void TFormNFsDevolucao::FormActivate(TObject*) {
  // Skipped until creation has finished, because FormCreate opens the list itself.
  if (Created()) ReabreLista();
}

void TFormNFsDevolucao::BitBtnProsseguirClick(TObject*) { ReabreLista(); }

void TFormNFsDevolucao::BitBtn1Click(TObject*) {
  // The station flag is checked again at click time, so a station that does not issue NF-e gets
  // the configuration hint instead of the return form.
  if (FormBib->EmiteNf != QLatin1String("S")) {
    Mensagem(QStringLiteral("Estação não configurada para emissão de NFe!\n\n"
                            "Configure em Administração, Configuração, página Estações, aba Fiscal: "
                            "\"Permite emissão de NFe\" Sim."),
             16);
    return;
  }
  // The return form is shown without blocking this window; this list does not refresh until the
  // form is activated again or Atualizar is pressed.
  auto* f = NewForm<TFormNFDevolucaoXML>(Application);
  PoeAoLado(f, 20);
  f->Show();
}

std::optional<TChaveNFs> TFormNFsDevolucao::notaPendente() {
  // A closed or empty list gives "Nenhuma NF selecionada!" and no key.
  if (!IBDataSetNFe->Active() || IBDataSetNFe->IsEmpty()) {
    Mensagem(QStringLiteral("Nenhuma NF selecionada!"), 64);
    return std::nullopt;
  }
  const TChaveNFs nf{IBDataSetNFe->FieldByName(QStringLiteral("CNPJ_EMIT"))->AsString().trimmed(),
                     IBDataSetNFe->FieldByName(QStringLiteral("SERIE"))->AsInteger(),
                     IBDataSetNFe->FieldByName(QStringLiteral("NR_NF"))->AsInteger()};
  const QString status = IBDataSetNFe->FieldByName(QStringLiteral("STATUS_SEFAZ"))->AsString();
  // A row whose status StatusPendenteNFe rejects is refused with a message naming its recorded
  // outcome, so a settled number is never collected, resent or overwritten from here.
  if (!StatusPendenteNFe(status)) {
    Mensagem(QStringLiteral("A NF %1 série %2 já tem seu destino registrado: %3")
                 .arg(nf.Numero)
                 .arg(nf.Serie)
                 .arg(DescricaoStatusNFe(status)),
             64);
    return std::nullopt;
  }
  return nf;
}

void TFormNFsDevolucao::informa(const TChaveNFs& nf, QChar status, const QString& detalhe) {
  // The list is reopened before the modal message, so the grid already shows the new status while
  // the user reads it.
  ReabreLista();
  QString texto = QStringLiteral("NF %1 série %2: %3").arg(nf.Numero).arg(nf.Serie).arg(DescricaoStatusNFe(QString(status)));
  if (!detalhe.isEmpty()) texto += QStringLiteral("\n\n") + detalhe;
  // The closing sentence is added whatever the outcome, because the number stays consumed once the
  // NF exists in NFS.
  texto += QStringLiteral("\n\nO número %1 fica usado.").arg(nf.Numero);
  Mensagem(texto, 64);
}

void TFormNFsDevolucao::BitBtnRecolheClick(TObject*) {
  const std::optional<TChaveNFs> nf = notaPendente();
  if (!nf) return;
  QString detalhe;
  QChar status;
  // status and detalhe are filled inside the lambda; informa is called only when ExecutaBotao
  // returns true.
  if (ExecutaBotao(BitBtnRecolhe, [&] { status = RecolheRespostaNFe(IBTransactionTrab, *nf, &detalhe); }))
    informa(*nf, status, detalhe);
}

void TFormNFsDevolucao::BitBtnReenviaClick(TObject*) {
  const std::optional<TChaveNFs> nf = notaPendente();
  if (!nf) return;
  // Flag 36 asks a yes/no question; only Yes resends.
  if (Mensagem(QStringLiteral("Reenviar a NF %1 série %2 com a mesma chave de acesso?").arg(nf->Numero).arg(nf->Serie), 36) !=
      IDYES)
    return;
  QString detalhe;
  QChar status;
  TMeiosEnvio meios;
  // The resend is given only the HTTP client as its means of sending.
  meios.Http = IdHTTP1;
  if (ExecutaBotao(BitBtnReenvia, [&] { status = ReenviaNFe(IBTransactionTrab, *nf, meios, &detalhe); }))
    informa(*nf, status, detalhe);
}

void TFormNFsDevolucao::BitBtnDesfechoClick(TObject*) {
  const std::optional<TChaveNFs> nf = notaPendente();
  if (!nf) return;
  // Flag 35 adds Cancel to Yes and No; Cancel, or closing the dialog, records nothing.
  const int resposta = Mensagem(QStringLiteral("Desfecho da NF %1 série %2 conhecido fora do programa:\n\n"
                                               "Sim: autorizada pela SEFAZ\nNão: não autorizada")
                                    .arg(nf->Numero)
                                    .arg(nf->Serie),
                                35);
  if (resposta != IDYES && resposta != IDNO) return;
  const bool autorizada = resposta == IDYES;
  // A supervisor must authorise, and the text describes the outcome about to be recorded; if
  // authorisation is refused nothing is written.
  if (!AutorizacaoSupervisor(QStringLiteral("NF %1 série %2 registrada como %3")
                                 .arg(nf->Numero)
                                 .arg(nf->Serie)
                                 .arg(autorizada ? QStringLiteral("autorizada") : QStringLiteral("não autorizada"))))
    return;
  QChar status;
  if (ExecutaBotao(BitBtnDesfecho, [&] { status = RegistraDesfechoInformado(IBTransactionTrab, *nf, autorizada); }))
    informa(*nf, status, QStringLiteral("Registrado pelo supervisor %1.").arg(FormBib->SiglaSupervisor));
}

void TFormNFsDevolucao::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Escape closes the window only after a Yes answer.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}
