/*
 * Builds the shared parts of the commission forms and writes the ranked commission page. The
 * report button's mode comes from two flags. The mouse-down records whether Ctrl was held and
 * colours the period label at once, and a key press clears the mouse flag. The click reads both
 * flags, clears the mouse flag again and runs the report with SomenteCupomFiscal set only when it
 * followed a Ctrl mouse press. FiltroBase copies the mode into the filter, and EscreveTitulo names
 * it in the heading.
 */
#include "sales_reports/FormComissoes.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

QString TextoComissao(Currency v) { return FormataValor(QStringLiteral("###,###,##0.00"), v); }

TFormComissoesBase::TFormComissoesBase(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormRelatorio(Owner, nome, titulo) {}

void TFormComissoesBase::FiltroFilial() {
  Filial(QStringLiteral("Vendas da Filial:"));
  Campos().Nota(QStringLiteral("(vazio = todas)"));
}

void TFormComissoesBase::FiltroPeriodo() {
  Periodo();
  // Periodo's last label is the period one that MostraModo turns red.
  Label2 = Campos().UltimoRotulo();
  Label2->Name = QStringLiteral("Label2");
}

void TFormComissoesBase::BotaoComissoes(const QString& relatorio, std::function<void(TRelatorioHtml&)> escreve) {
  TBitBtn* b = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Comissões"));
  BitBtn1 = b;
  b->Font()->SetColor(clNavy);
  b->OnMouseDown = [this](TObject* s, TMouseButton bt, TShiftState sh, int x, int y) { BitBtn1MouseDown(s, bt, sh, x, y); };
  b->OnClick = [this, b, relatorio, escreve = std::move(escreve)](TObject*) {
    // Clearing the mouse flag here means a later click from the keyboard reports every sale, even
    // after a Ctrl mouse click.
    SomenteCupomFiscal = cliqueDoMouse_ && ctrlNoMouse_;
    cliqueDoMouse_ = false;
    MostraModo();
    Executa(b, relatorio, escreve);
  };
}

void TFormComissoesBase::BitBtn1MouseDown(TObject*, TMouseButton, TShiftState Shift, int, int) {
  cliqueDoMouse_ = true;
  ctrlNoMouse_ = Shift.Contains(ssCtrl);
  // This is set at mouse-down so the label turns red while the button is still pressed.
  SomenteCupomFiscal = ctrlNoMouse_;
  MostraModo();
}

void TFormComissoesBase::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  cliqueDoMouse_ = false;  // a key press never uses an earlier mouse press
  TFormRelatorio::FormKeyDown(Sender, Key, Shift);
}

void TFormComissoesBase::MostraModo() {
  if (Label2) Label2->Font()->SetColor(SomenteCupomFiscal ? clRed : clBlack);
}

TFiltroComissoes TFormComissoesBase::FiltroBase(TModoComissoes modo) const {
  TFiltroComissoes f;
  f.Modo = modo;
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  f.FiliaisGrupo = FiliaisPermitidas();
  f.Inicio = DataIni();
  f.Fim = DataFim();
  f.VendedoresUsuario = FormBib->VendedoresUsuario.trimmed();
  f.SomenteCupomFiscal = SomenteCupomFiscal;
  // Sales to employees are excluded only when the company's switch is "N". The filter leaves the
  // single seller and the percentages to the caller.
  f.ExcluiFuncionarios = FormBib->ComissaoVenfun == QLatin1String("N");
  return f;
}

void TFormComissoesBase::EscreveTitulo(TRelatorioHtml& r) const {
  r.AbreCabecalhoPagina(SomenteCupomFiscal ? QStringLiteral("Relatório de Comissões - Somente Vendas com Cupom Fiscal")
                                           : QStringLiteral("Relatório de Comissões"));
  r.LinhaTitulo(QStringLiteral("Filial: ") + EditFilial->Text().trimmed(), QStringLiteral("class=p5 colspan=2"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
}

void TFormComissoesBase::EscreveRanking(TRelatorioHtml& r, const TFiltroComissoes& f, bool apelido) {
  EscreveTitulo(r);
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("Vendedor(a)"), QStringLiteral("p3c")},
                            {QStringLiteral("Vendas<br>a Vista"), QStringLiteral("p3")},
                            {QStringLiteral("Vendas<br>a Prazo"), QStringLiteral("p3")},
                            {QStringLiteral("Total de<br>Vendas"), QStringLiteral("p3")},
                            {QStringLiteral("Valor da<br>Comissão"), QStringLiteral("p3")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Zebrada = false,
                .CorSecao = {},
                .CorTotal = {},
                .Alternada = true});
  ConsultaComissoes(Banco(), f, [&](const TLinhaComissao& l) {
    const QList<TCelula> valores{TextoComissao(l.Vista), TextoComissao(l.Prazo), TextoComissao(l.Total),
                                 TextoComissao(l.Comissao)};
    if (l.Tipo == TTipoLinha::Total) {
      // The total row puts "Totais:" in the seller column, ahead of the four figures.
      r.Linha(QList<TCelula>{QStringLiteral("Totais:")} + valores, l.Tipo);
      return;
    }
    // The nickname goes on the vendor's cell, on a line of its own; the figures on the next.
    TCelula vendedor(l.Vendedor.trimmed());
    if (apelido) vendedor = vendedor.Continua(THtml{QStringLiteral(" - ") + TextoHtml(l.Apelido)});
    r.Linha(QList<TCelula>{vendedor, valores[0].NaLinhaSeguinte()} + valores.mid(1), l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
