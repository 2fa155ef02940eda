#include "cash/UnitMovtoCaixa.h"

#include "cash/RelatoriosCaixaHtml.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>
#include <cmath>

namespace {

TJvValidateEdit* criaEditNumero(TComponent* dono, const QString& nome) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(dfInteger);
  return e;
}

TJvCalcEdit* criaEditValor(TComponent* dono, const QString& nome) {
  auto* e = new TJvCalcEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(QStringLiteral("0.00"));
  return e;
}

TComboBox* criaLista(TComponent* dono, const QString& nome, const QStringList& itens) {
  auto* c = new TComboBox(dono);
  c->Name = nome;
  c->SetStyle(csDropDownList);
  for (const QString& i : itens) c->Items()->Add(i);
  return c;
}

// A typed amount to the cent.
Currency Centavos(double v) { return Currency::FromRaw(std::llround(v * 100.0) * 100); }

bool DataVazia(const QString& texto) {
  const QString t = texto.trimmed();
  return t.isEmpty() || t == QLatin1String("/  /");
}

}  // namespace

TFormMovtoCaixa::TFormMovtoCaixa(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormMovtoCaixa");
  SetText(QStringLiteral("Consulta Movimento de Caixa"));
  KeyPreview = true;

  EditFilial = criaEditNumero(this, QStringLiteral("EditFilial"));
  EditCaixa = criaEditNumero(this, QStringLiteral("EditCaixa"));
  ComboBox1 = criaLista(this, QStringLiteral("ComboBox1"),
                        {QStringLiteral("Movimento Diário"), QStringLiteral("Movimento de Período")});
  EditDatIni = new TJvDateEdit(this);
  EditDatIni->Name = QStringLiteral("EditDatIni");
  LabelA = CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a"));
  EditDatFim = new TJvDateEdit(this);
  EditDatFim->Name = QStringLiteral("EditDatFim");
  ComboBoxTipo = criaLista(this, QStringLiteral("ComboBoxTipo"),
                           {QStringLiteral("Completo"), QStringLiteral("Resumido"), QStringLiteral("Somente Saídas de Caixa"),
                            QStringLiteral("Somente as Totalizações"), QStringLiteral("Somente as Vendas")});
  ComboBox2 = criaLista(this, QStringLiteral("ComboBox2"),
                        {QStringLiteral("Todas as Vendas"),
                         QStringLiteral("Somente Vendas com Forma de Pagamento Crediário")});
  ComboBoxOrdem = criaLista(this, QStringLiteral("ComboBoxOrdem"),
                            {QStringLiteral("De Digitação"), QStringLiteral("De Código do Cliente")});
  const ParPesquisa vendedor = CriaParPesquisa(
      this, QStringLiteral("Vended2"),
      {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO"),
       .maiusculas = false, .inicioDoCodigo = true});
  IBQueryPesqVended2 = vendedor.Query;
  DataSourcePesqVended2 = vendedor.DataSource;
  EditVendedPesq2 = vendedor.Edit;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  EditVendedPesq2->SetCharCase(ecUpperCase);
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2 = vendedor.Combo;
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  CheckBoxTelefones = new TCheckBox(this);
  CheckBoxTelefones->Name = QStringLiteral("CheckBoxTelefones");
  CheckBoxTelefones->SetText(QStringLiteral("Mostrar Telefones dos Clientes"));
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("OK"));
  BitBtn3 = CriaBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Consultar Movimento"));

  EditSaldoInic = criaEditValor(this, QStringLiteral("EditSaldoInic"));
  EditSaldoAtual = criaEditValor(this, QStringLiteral("EditSaldoAtual"));
  EditTroco = criaEditValor(this, QStringLiteral("EditTroco"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Confirmar Saldos e Consultar Movimento"));

  IBQueryTrab = CriaQueryTrab(this);
  IBTransactionTrab = CriaTransacaoTrab(this);

  LayoutCampos filtros(this);
  filtros.Linha(QStringLiteral("Filial:"), {EditFilial, CriaLabel(this, QStringLiteral("LabelCaixa"), QStringLiteral("Caixa:")), EditCaixa})
      .Linha(QString(), ComboBox1)
      .Linha(QStringLiteral("Período de:"), {EditDatIni, LabelA, EditDatFim})
      .Linha(QStringLiteral("Tipo Relatório:"), ComboBoxTipo)
      .Linha(QStringLiteral("Filtro de Vendas:"), ComboBox2)
      .Linha(QStringLiteral("Ordenação:"), ComboBoxOrdem)
      .Linha(QStringLiteral("Vendedor(a):"), {EditVendedPesq2, ComboVendedPesq2})
      .Linha(QString(), CheckBoxTelefones);
  Panel2 = new TPanel(this);
  Panel2->Name = QStringLiteral("Panel2");
  auto* painelFiltros = new QVBoxLayout(Panel2);
  painelFiltros->addLayout(filtros.Layout());
  painelFiltros->addLayout(LinhaDeBotoes({BitBtn2, BitBtn3}));

  LayoutCampos saldos(this);
  saldos.Linha(QStringLiteral("Saldo Inicial:"), EditSaldoInic)
      .Linha(QStringLiteral("Saldo Atual:"), EditSaldoAtual)
      .Linha(QStringLiteral("Troco Dia Seguinte:"), EditTroco);
  Panel1 = new TPanel(this);
  Panel1->Name = QStringLiteral("Panel1");
  auto* painelSaldos = new QVBoxLayout(Panel1);
  painelSaldos->addLayout(saldos.Layout());
  painelSaldos->addLayout(LinhaDeBotoes({BitBtn1}));

  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Panel2);
  tudo->addWidget(Panel1);
  tudo->addStretch(1);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };
  Panel2->OnEnter = [this](TObject* s) { Panel2Enter(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn3->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

TFormMovtoCaixa::~TFormMovtoCaixa() = default;

void TFormMovtoCaixa::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  if (!FormBib->FilialUsuario.trimmed().isEmpty()) EditFilial->SetEnabled(false);
  ComboBox2->SetItemIndex(0);
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxOrdem->SetItemIndex(0);
  EditFilial->SetText(FormBib->Filial);
  EditCaixa->SetText(FormBib->Caixa);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
  LabelA->SetVisible(false);
  EditDatFim->SetVisible(false);
  BitBtn3->SetVisible(false);
  Panel1->SetVisible(false);
  ComboBox1->SetItemIndex(0);
  if (!IBQueryPesqVended2->Active()) IBQueryPesqVended2->Open();
  ComboVendedPesq2->SetItemIndex(-1);
  EditVendedPesq2->SetText(QString());
}

bool TFormMovtoCaixa::Diario() const { return ComboBox1->ItemIndex() != 1; }

void TFormMovtoCaixa::ComboBox1Click(TObject*) {
  const bool periodo = !Diario();
  LabelA->SetVisible(periodo);
  EditDatFim->SetVisible(periodo);
  BitBtn3->SetVisible(periodo);
  BitBtn2->SetVisible(!periodo);
}

void TFormMovtoCaixa::Panel2Enter(TObject*) { Panel1->SetVisible(false); }

bool TFormMovtoCaixa::LeFiltro(FiltroMovtoCaixa& f, bool carregando) {
  const QString vendedor = EditVendedPesq2->Text().trimmed();
  f.tipo = static_cast<TipoMovtoCaixa>(qMax(0, ComboBoxTipo->ItemIndex()));
  f.diario = Diario();
  if (!vendedor.isEmpty() && f.tipo != tmVendas) {
    Mensagem(QStringLiteral("Filtro por vendedor apenas no relatório do tipo somente vendas!"), 64);
    return false;
  }
  if (!vendedor.isEmpty() && f.diario) {
    Mensagem(QStringLiteral("Filtro por vendedor apenas no relatório por período!"), 64);
    return false;
  }
  if (EditFilial->Text().trimmed().isEmpty() || EditCaixa->Text().trimmed().isEmpty() ||
      DataVazia(EditDatIni->Text()) || (!carregando && DataVazia(EditDatFim->Text()))) {
    Mensagem(carregando ? QStringLiteral("Obrigatório informar Filial, Caixa e Data!")
                        : QStringLiteral("Obrigatório informar Filial, Caixa e Datas!"),
             64);
    return false;
  }
  f.filial = EditFilial->AsInteger();
  f.caixa = EditCaixa->AsInteger();
  if (!FilialDoGrupo(f.filial, FormBib->Empresa, FormBib->FiliaisEmpresa)) {
    Mensagem(QStringLiteral("Usuário sem acesso a esta filial!"), 48);
    return false;
  }
  f.inicio = StrToDate(EditDatIni->Text());
  f.fim = f.diario ? f.inicio : StrToDate(EditDatFim->Text());
  f.vendedor = vendedor;
  f.somenteCrediario = ComboBox2->ItemIndex() == 1;
  f.ordemCliente = ComboBoxOrdem->ItemIndex() == 1;
  return true;
}

void TFormMovtoCaixa::BitBtn2Click(TObject*) {
  FiltroMovtoCaixa f;
  if (!LeFiltro(f, true)) return;
  const CargaSaldosCaixa c = CarregaSaldosCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f.filial, f.caixa,
                                                f.inicio, FormBib->AtualTrocoCaixa.trimmed() != QLatin1String("N"));
  EditSaldoInic->SetValue(c.saldos.inicial.ToDouble());
  EditSaldoAtual->SetValue(c.saldos.atual.ToDouble());
  EditTroco->SetValue(c.saldos.troco.ToDouble());
  inicialTransportado_ = c.inicialTransportado;
  carregado_ = {f.filial, f.caixa, f.inicio};
  podeAlterar_ = PodeAlterarSaldos(f.inicio, StrToDate(FormBib->DataSistema), FormBib->AceSaiCxAnt == QLatin1String("S"));
  Panel1->SetVisible(true);
  EditSaldoAtual->SetEnabled(podeAlterar_);
  EditTroco->SetEnabled(podeAlterar_);
  EditSaldoInic->SetEnabled(podeAlterar_ && !inicialTransportado_);
  if (!podeAlterar_)
    BitBtn1->SetFocus();
  else if (inicialTransportado_)
    EditSaldoAtual->SetFocus();
  else
    EditSaldoInic->SetFocus();
}

void TFormMovtoCaixa::BitBtn1Click(TObject*) {
  FiltroMovtoCaixa f;
  if (!LeFiltro(f, false)) return;
  if (!f.diario) {
    EditSaldoInic->SetValue(0);
    EditSaldoAtual->SetValue(0);
    EditTroco->SetValue(0);
  } else {
    EditDatFim->SetText(EditDatIni->Text());
    f.saldos = {Centavos(EditSaldoInic->Value()), Centavos(EditSaldoAtual->Value()), Centavos(EditTroco->Value())};
  }
  const ConfigMovtoCaixa config = ConfigMovtoCaixa::DaSessao();
  const CabecalhoMovtoCaixa cab{FormBib->Nomfan, QString::number(f.filial), QString::number(f.caixa), EditDatIni->Text(),
                                EditDatFim->Text(), f.vendedor, CheckBoxTelefones->Checked()};
  ExecutaRelatorio(
      f.diario ? BitBtn1 : BitBtn3, QStringLiteral("MovimentoCaixa"),
      [&](TRelatorioHtml& relatorio) {
        // Only a user who may change the day's balances stores them, and only
        // those loaded for this very day; anyone else sees the day with the
        // balances as loaded, and nothing is written.
        const DiaCarregado dia{f.filial, f.caixa, f.inicio};
        if (f.diario && podeAlterar_ && dia == carregado_) {
          f.saldos = GravaSaldosCaixa(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f.filial, f.caixa,
                                      f.inicio, f.saldos, inicialTransportado_);
          EditSaldoInic->SetValue(f.saldos.inicial.ToDouble());
        }
        EscreveMovtoCaixa(relatorio, cab, config, [&](const TSaida<LinhaMovtoCaixa>& saida) {
          ConsultaMovtoCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f, config, saida);
        });
      },
      this);
}

void TFormMovtoCaixa::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormMovtoCaixa::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
