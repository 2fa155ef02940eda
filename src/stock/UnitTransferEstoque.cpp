#include "stock/UnitTransferEstoque.h"
#include <algorithm>
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <climits>

namespace {

constexpr int MaximoLinhas = 50;
const QString Sim = QStringLiteral("SIM");

}  // namespace

void TFormTransferEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  filiais_.clear();
  if (DataModule1) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(QStringLiteral("select codigo, nomfan from filiais"));
    for (IBSQLPesq->ExecQuery(); !IBSQLPesq->Eof(); IBSQLPesq->Next())
      filiais_.insert(IBSQLPesq->FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                      IBSQLPesq->FieldByName(QStringLiteral("NOMFAN"))->AsString());
    IBSQLPesq->Close();
  }
  ViasRomaneio = ViasRomaneioTransferencia();

  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);
  AtualizaQtdeTotal();

  EscondePaineisDeTrabalho();
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  ReiniciaModo();
}

void TFormTransferEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormTransferEstoque::BitBtn1Click(TObject*) {
  const DesabilitaDurante ocupado(PanelTipo);

  if (Modo() != TModoTransferencia::Recebimento) {
    LabelSolicPor->SetVisible(true);
    EditSolicPor->SetVisible(true);
    LabelTranspPor->SetText(QStringLiteral("Transportado por:"));
    EditNrRomaneio->SetText(QString());
    EditLojaOrigem->SetEnabled(true);
    EditLojaOrigem->SetText(FormBib ? FormBib->Filial : QString());
    EditLojaDestino->SetEnabled(true);
    EditLojaDestino->SetText(QString());
    PanelPesq->SetVisible(true);
    EditLojaDestino->SetFocus();
    return;
  }
  LabelSolicPor->SetVisible(false);
  EditSolicPor->SetVisible(false);
  LabelTranspPor->SetText(QStringLiteral("Recebido por:"));
  if (EditNrRomaneio->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o Nr do Romaneio de Envio!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  // A number beyond the packing lists' range names no packing list.
  bool ok = false;
  const qint64 numero = EditNrRomaneio->Text().trimmed().toLongLong(&ok);
  bool achou = false;
  if (ok && numero > 0 && numero <= INT_MAX) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(
        QStringLiteral("select filial, filaux from movest where nr_romaneio = :nr and tiprom = 1 and filial != 999"));
    IBSQLPesq->ParamByName(QStringLiteral("nr"))->SetAsInteger(static_cast<int>(numero));
    IBSQLPesq->ExecQuery();
    achou = !IBSQLPesq->Eof();
    if (achou) {
      EditLojaOrigem->SetText(IBSQLPesq->FieldByName(QStringLiteral("FILIAL"))->AsString());
      EditLojaDestino->SetText(IBSQLPesq->FieldByName(QStringLiteral("FILAUX"))->AsString().trimmed());
    }
    IBSQLPesq->Close();
  }
  if (!achou) {
    Mensagem(QStringLiteral("Romaneio de Envio Não Encontrado!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  EditLojaOrigem->SetEnabled(false);
  EditLojaDestino->SetEnabled(false);
  // Another branch's list is received by that branch only: receiving it here
  // would raise that branch's stock and leave its own receipt refused.
  if (FormBib && EditLojaDestino->Text().trimmed() != FormBib->Filial.trimmed()) {
    Mensagem(QStringLiteral("Romaneio não é para esta filial!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  const QList<TItemEnviado> itens = ItensDoRomaneio(IBSQLPesq, numero, false);
  if (std::none_of(itens.begin(), itens.end(), [](const TItemEnviado& i) { return i.EmTransito() > 0; })) {
    Mensagem(QStringLiteral("Romaneio %1 já recebido!").arg(numero), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  PanelPesq->SetVisible(true);
  EditCodBar->SetFocus();
}

void TFormTransferEstoque::PanelTipoEnter(TObject*) {
  if (!postando_ && QtdeLinhas() > 0) {
    if (Mensagem(QStringLiteral("Deseja cancelar a transferência atual?"), 36) != IDYES) {
      EditCodBar->SetFocus();
      return;
    }
    LimpaLinhas();
    TravaFiliais(false);
    ReiniciaModo();
  }
  EscondePaineisDeTrabalho();
}

void TFormTransferEstoque::PanelPesqEnter(TObject*) {
  EditCodBar->SetText(QString());
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

void TFormTransferEstoque::PanelCompTamEnter(TObject*) { PanelLancamento->SetVisible(false); }

void TFormTransferEstoque::LocalizaFilial(TEdit* edit, TEdit* nome, int& codigo) {
  nome->SetText(QString());
  codigo = 0;
  bool ok = false;
  const int typed = edit->Text().trimmed().toInt(&ok);
  if (ok && filiais_.contains(typed)) {
    codigo = typed;
    nome->SetText(filiais_.value(typed));
  }
}

void TFormTransferEstoque::EditLojaOrigemChange(TObject*) { LocalizaFilial(EditLojaOrigem, EditNomeOrigem, codOrigem_); }
void TFormTransferEstoque::EditLojaDestinoChange(TObject*) {
  LocalizaFilial(EditLojaDestino, EditNomeDestino, codDestino_);
}
void TFormTransferEstoque::EditLojaOrigemClick(TObject*) { EditLojaOrigem->SelectAll(); }
void TFormTransferEstoque::EditLojaDestinoClick(TObject*) { EditLojaDestino->SelectAll(); }

bool TFormTransferEstoque::RecusaFilial(const QString& texto) {
  Mensagem(texto, 48);
  PanelPesq->SetFocus();
  PanelPesqEnter(PanelPesq);
  return false;
}

// The branch checks of adding a line and of posting (posting looks the
// branches up before refusing 999).
bool TFormTransferEstoque::ConfereFiliais(TOrdemChecagem ordem) {
  const QString origem = EditLojaOrigem->Text().trimmed(), destino = EditLojaDestino->Text().trimmed();
  if (origem == destino) return RecusaFilial(QStringLiteral("Filial de Destino deve ser diferente da Filial de Origem"));
  if (TextoParaInteiro(origem) < 1 || TextoParaInteiro(destino) < 1)
    return RecusaFilial(QStringLiteral("Por favor informe as Filiais de Origem e de Destino"));
  const auto recusa999 = [&] {
    return !TransferenciaAutomatica() && (origem == QLatin1String("999") || destino == QLatin1String("999"));
  };
  if (ordem == TOrdemChecagem::Lancamento && recusa999())
    return RecusaFilial(QStringLiteral("Filial 999 é reservada para o sistema"));
  if (codOrigem_ == 0) return RecusaFilial(QStringLiteral("Filial de Origem Inexistente"));
  if (codDestino_ == 0) return RecusaFilial(QStringLiteral("Filial de Destino Inexistente"));
  if (ordem == TOrdemChecagem::Postagem && recusa999())
    return RecusaFilial(QStringLiteral("Filial 999 é reservada para o sistema"));
  return true;
}

void TFormTransferEstoque::EditCodBarKeyPress(TObject*, QChar& Key) {
  if (TeclaEnterOuDigito(Key)) BitBtn2Click(BitBtn2);
}

void TFormTransferEstoque::BitBtn2Click(TObject*) {
  QString codigo;
  try {
    codigo = NormalizaCodigoBarras(EditCodBar->Text()).trimmed();
  } catch (const EConvertError&) {
    codigo = EditCodBar->Text().trimmed();  // pasted text that is no number: not found below
  }
  EditCodBar->SetText(codigo);
  if (codigo.isEmpty()) return;
  const auto m = ProcuraCodigoBarras(IBSQLPesq, codigo);
  if (!m) {
    Mensagem(QStringLiteral("Código de Barras Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  // Filling the complement and size empties the barcode edit; it is put back.
  CodMer = m->CodMer;
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  EditDescri->SetText(m->Descri);
  EditPrecoCusto->SetText(FormataValor(QStringLiteral("#####0.00"), Currency::FromDouble(m->PreCus)).trimmed());
  EditPrecoVenda->SetText(FormataValor(QStringLiteral("#####0.00"), Currency::FromDouble(m->PreVen)).trimmed());
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  EditCodBar->SetText(codigo);
  BitBtnConfirmaItem->SetFocus();
  BitBtnConfirmaItem->Click();
}

void TFormTransferEstoque::BitBtnConfirmaMercadClick(TObject*) {
  const auto m =
      PesquisaMarcaReferencia(IBSQLPesq, EditMarca, EditRefer, [](const QString& texto) { Mensagem(texto, 48); });
  if (!m) return;
  EditDescri->SetText(m->Descri);
  EditPrecoCusto->SetText(FormataValor(QStringLiteral("#0.00"), Currency::FromDouble(m->PreCus)).trimmed());
  EditPrecoVenda->SetText(FormataValor(QStringLiteral("#0.00"), Currency::FromDouble(m->PreVen)).trimmed());
  CodMer = m->CodMer;
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
  ComboComple->SetFocus();
}

void TFormTransferEstoque::CarregaComplementos() {
  Itens = CarregaItens(IBSQLPesq, CodMer);
  MostraComplementos(ComboComple, Itens);
}

void TFormTransferEstoque::ComboCompleChange(TObject*) { EditCodBar->SetText(QString()); }
void TFormTransferEstoque::EditTamChange(TObject*) { EditCodBar->SetText(QString()); }

const TItemMercadoria* TFormTransferEstoque::ItemDaLinha() {
  return ::ItemDaLinha(Itens, ComboComple, EditTam, EditCodBar);
}

void TFormTransferEstoque::MostraEstoques(int codite) {
  EditQtdeOrigem->SetText(QString());
  EditQtdeDestino->SetText(QString());
  IBSQLPesq->Close();
  IBSQLPesq->SQL()->SetText(QStringLiteral("select loja, estatu from qtest where codite = :codite"));
  IBSQLPesq->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
  const QString origem = EditLojaOrigem->Text().trimmed(), destino = EditLojaDestino->Text().trimmed();
  for (IBSQLPesq->ExecQuery(); !IBSQLPesq->Eof(); IBSQLPesq->Next()) {
    const QString loja = IBSQLPesq->FieldByName(QStringLiteral("LOJA"))->AsString();
    const QString estoque = FloatToStr(IBSQLPesq->FieldByName(QStringLiteral("ESTATU"))->AsFloat());
    if (loja == origem)
      EditQtdeOrigem->SetText(estoque);
    else if (loja == destino)
      EditQtdeDestino->SetText(estoque);
  }
  IBSQLPesq->Close();
}

void TFormTransferEstoque::BitBtnConfirmaItemClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  const TItemMercadoria* item = ItemDaLinha();
  if (!item) return;
  if (Modo() == TModoTransferencia::Recebimento &&
      LeParametro(QStringLiteral("ACEITA ITEM INEXIST RECEB TRANSFER RETAGUARDA")) != Sim) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(QStringLiteral(
        "select first 1 codite from movest where nr_romaneio = :nr and tiprom = 1 and codite = :codite and filial != 999"));
    IBSQLPesq->ParamByName(QStringLiteral("nr"))->SetAsInteger(EditNrRomaneio->Text().trimmed().toInt());
    IBSQLPesq->ParamByName(QStringLiteral("codite"))->SetAsInteger(item->CodIte);
    IBSQLPesq->ExecQuery();
    const bool noRomaneio = !IBSQLPesq->Eof();
    IBSQLPesq->Close();
    if (!noRomaneio) {
      Mensagem(QStringLiteral("Item inexistente no Romaneio de Envio!"), 48);
      EditCodBar->SetFocus();
      return;
    }
  }
  EditQtde->SetValue(1);
  MostraEstoques(item->CodIte);
  PanelLancamento->SetVisible(true);
  BitBtnConfirmaSaida->SetFocus();
}

bool TFormTransferEstoque::AutorizaFalta(int codite) {
  if (faltaAceita_.contains(codite)) return true;
  bool aceita = false;
  if (AcaoEstoqueNegativo(FormBib->Estoqnegtr) == TAcaoEstoqueNegativo::Pergunta)
    aceita = Mensagem(QStringLiteral("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?"), 292) ==
             IDYES;
  else
    aceita = AutorizacaoSupervisor(QStringLiteral("Transferência sem saldo em estoque"));
  if (aceita) faltaAceita_.insert(codite);
  return aceita;
}

// The company's negative-stock letter for transfers, for the item's lines
// summed with this one, at the branch that gives the goods.
bool TFormTransferEstoque::ConfereDisponivel(const TItemMercadoria& item, double qtde) {
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(FormBib->Estoqnegtr);
  if (acao == TAcaoEstoqueNegativo::SemVerificacao) return true;
  const QString codbar = QString::number(item.CodBar);
  double total = qtde;
  for (const TLinhaLista& l : linhas_.Lista())
    if (l.CodBar == codbar) total += TextoParaValor(l.Qtde);
  TTransferencia t;
  t.Modo = Modo();
  t.Origem = codOrigem_;
  const double disponivel = EstoqueDisponivel(IBSQLPesq, item.CodIte, FilialQueEntrega(t), false);
  if (total <= disponivel) return true;
  if (acao == TAcaoEstoqueNegativo::Recusa) {
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!"), 48);
    return false;
  }
  faltaAceita_.remove(item.CodIte);  // this shortage is asked about anew
  if (acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) return AutorizaFalta(item.CodIte);
  return true;
}

void TFormTransferEstoque::BitBtnConfirmaSaidaClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  if (!ConfereQuantidadeLinha(EditQtde, Modo() == TModoTransferencia::Recebimento
                                                ? TPostagemEstoque::RecebimentoTransferencia
                                                : TPostagemEstoque::EnvioTransferencia)) return;
  const double qtde = EditQtde->Value();
  if (QtdeLinhas() >= MaximoLinhas) {
    Mensagem(QStringLiteral("No máximo 50 itens por tranferência!"), 48);
    return;
  }
  const TItemMercadoria* item = ItemDaLinha();
  if (!item) return;
  const auto codbar = CodigoBarrasParaLista(IBSQLTrab, item->CodIte);
  if (!codbar) {
    EditCodBar->SetFocus();
    return;
  }
  TItemMercadoria comCodigo = *item;
  comCodigo.CodBar = *codbar;
  if (!ConfereDisponivel(comCodigo, qtde)) return;
  AcrescentaLinha(*codbar, qtde);
}

void TFormTransferEstoque::TravaFiliais(bool trava) {
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino}) {
    e->SetReadOnly(trava);
    e->SetColor(trava ? clBtnFace : clWindow);
  }
}

int TFormTransferEstoque::QtdeLinhas() const { return linhas_.Linhas(); }

void TFormTransferEstoque::AcrescentaLinha(qint64 codbar, double qtde) {
  if (QtdeLinhas() == 0) TravaFiliais(true);
  linhas_.Acrescenta({QString::number(codbar), FloatToStr(qtde)},
                     {EditDescri->Text(), ComboComple->Text(), EditTam->Text(),
                      FloatToStr(TextoParaValor(EditPrecoCusto->Text())), FloatToStr(TextoParaValor(EditPrecoVenda->Text()))});
  AtualizaQtdeTotal();
  EditCodBar->SetFocus();
}

void TFormTransferEstoque::BitBtnCancLanctoClick(TObject*) {
  linhas_.Remove(std::max(1, StringGrid1->Row()));
  AtualizaQtdeTotal();
}

void TFormTransferEstoque::LimpaLinhas() {
  linhas_.Esvazia();
  faltaAceita_.clear();
  AtualizaQtdeTotal();
}

void TFormTransferEstoque::AtualizaQtdeTotal() { LabelQtdeTotal->SetText(linhas_.TotalPecas()); }

void TFormTransferEstoque::BitBtnConfTransfClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Postagem)) return;
  if (QtdeLinhas() == 0) {
    Mensagem(QString::fromUtf8(MensagemListaVazia), 48);
    EditCodBar->SetFocus();
    return;
  }
  TTransferencia t;
  t.Modo = Modo();
  t.NrRomaneio = EditNrRomaneio->Text().trimmed().toLongLong();
  t.Origem = codOrigem_;
  t.Destino = codDestino_;
  t.Linhas = linhas_.Lista();
  t.Data = FormBib->DataSistema;
  t.Usuario = FormBib->Sigla;

  // The button stays locked under a refusal's message too.
  BitBtnConfTransf->SetEnabled(false);
  postando_ = true;
  struct Encerra {
    TFormTransferEstoque* f;
    ~Encerra() {
      f->BitBtnConfTransf->SetEnabled(true);
      f->postando_ = false;
    }
  } encerra{this};

  TResultadoTransferencia r;
  if (!ExecutaBotao(nullptr, [&] {
        r = PostaTransferencia(
            IBSQLTrab, t, FormBib->Estoqnegtr,
            [this](int codite, const QString&, double) { return AutorizaFalta(codite); },
            [&](const QList<TFaltaRomaneio>& faltas) {
              return Mensagem(PerguntaFaltasRomaneio(t.NrRomaneio, faltas), 292) == IDYES;
            });
      })) {
    // Nothing was stored; the lines stay for another try.
    EditLojaDestino->SetFocus();
    return;
  }
  if (r.Situacao == TResultadoTransferencia::Recusada) {
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!\n\nCód.Barras %1: disponível %2")
                 .arg(r.CodBar, FloatToStr(r.Disponivel)),
             48);
    return;
  }
  if (r.Situacao == TResultadoTransferencia::JaRecebido) {
    Mensagem(QStringLiteral("Romaneio %1 já recebido!").arg(t.NrRomaneio), 48);
    return;
  }
  if (r.Situacao == TResultadoTransferencia::AcimaDoEnviado) {
    Mensagem(QStringLiteral("Quantidade acima da enviada no romaneio %1!\n\nCód.Barras %2: em trânsito %3")
                 .arg(t.NrRomaneio)
                 .arg(r.CodBar, FloatToStr(r.Disponivel)),
             48);
    return;
  }
  if (r.Situacao == TResultadoTransferencia::Desistiu) return;

  if (t.Modo != TModoTransferencia::Recebimento) EditNrRomaneio->SetText(QString::number(r.NrRomaneio));
  BitBtnConfTransf->SetEnabled(true);
  Application->MessageBox(QStringLiteral("Operação Efetuada OK!"), QStringLiteral("Aviso do Sistema"), MB_ICONINFORMATION);
  ImprimeRomaneioTransferencia();
  LimpaLinhas();
  TravaFiliais(false);
  ReiniciaModo();
  EscondePaineisDeTrabalho();
}
