/*
 * Builds the query of registered customers without an open account, and runs the form that lists
 * them and prints their address labels. SqlClientesSemConta assembles the SQL from a
 * TFiltroClientesSemConta, and Intervalo writes the body of its optional sub-selects. The form's
 * LeFiltro reads the ticked boxes and dates into that filter, while ConsultaClientesSemConta runs
 * the same SQL outside the form. Both label buttons print from the current rows of IBQueryTrab
 * through Imprime.
 */
#include "credit/UnitClientesSemConta.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QThread>

namespace {
// The conditions on the valid sales of a date range, " and v.data >= :DESDE"...
void Intervalo(TSql& s, const QString& alias, bool desde, const QDate& dataDesde,
               const QString& paramDesde, bool ate, const QDate& dataAte, const QString& paramAte) {
  // Writes only the body and the closing parenthesis of a sub-select, so the caller must write
  // "exists (" or "not exists (" first or the parentheses will not balance; each caller passes its
  // own alias and parameter names so both sub-selects can share one query.
  s << QStringLiteral("  select %1.codcli").arg(alias) << QStringLiteral("  from vendas %1").arg(alias)
    << QStringLiteral("  where %1.codcli = c.codigo").arg(alias);
  if (desde) s.Linha(QStringLiteral("  and %1.data >= cast(:%2 as date)").arg(alias, paramDesde), paramDesde, dataDesde);
  if (ate) s.Linha(QStringLiteral("  and %1.data <= cast(:%2 as date)").arg(alias, paramAte), paramAte, dataAte);
  // Only sales with a NULL situac count here, while ultven in the outer select takes the latest
  // sale of any status.
  s << QStringLiteral("  and %1.situac is null").arg(alias) << QStringLiteral(")");
}
}  // namespace

TSql SqlClientesSemConta(const TFiltroClientesSemConta& f) {
  // c.codigo > 1 leaves customer codes 0 and 1 out of every list.
  TSql s{"select c.*, (select max(xv.data) from vendas xv where xv.codcli = c.codigo) ultven", "from clientes c",
         "where c.codigo > 1"};
  if (f.Filial) s.Linha("and c.lojcad = :FILIAL", "FILIAL", *f.Filial);
  s.Filiais(QStringLiteral("c.lojcad"), f.FiliaisGrupo);
  // A sale with qtdpar 5 and qtdparq 3 drops its customer; one with 5 and 5 does not.
  s << "and not exists (" << "  select v2.codcli" << "  from vendas v2" << "  where v2.codcli = c.codigo"
    << "  and v2.qtdparq < v2.qtdpar" << "  and v2.situac is null" << ")";
  // Sem compra drops customers with a valid sale inside the ticked bounds: with only "Sem compra
  // desde" set to a day, anyone who bought validly from that day on is dropped.
  if (f.SemDesde || f.SemAte) {
    s << "and not exists (";
    Intervalo(s, QStringLiteral("v3"), f.SemDesde, f.DataSemDesde, QStringLiteral("SEM_DESDE"), f.SemAte,
              f.DataSemAte, QStringLiteral("SEM_ATE"));
  }
  // Com compra keeps only customers with a valid sale inside its bounds; both blocks can apply at
  // once.
  if (f.ComDesde || f.ComAte) {
    s << "and exists (";
    Intervalo(s, QStringLiteral("v4"), f.ComDesde, f.DataComDesde, QStringLiteral("COM_DESDE"), f.ComAte,
              f.DataComAte, QStringLiteral("COM_ATE"));
  }
  s << "order by c.nome";
  return s;
}

void ConsultaClientesSemConta(TIBDatabase* banco, const TFiltroClientesSemConta& f,
                              const TSaida<TLinhaListaClientes>& saida) {
  ConsultaLista(banco, SqlClientesSemConta(f), true, saida);
}

TFormClientesSemConta::TFormClientesSemConta(TComponent* Owner)
    : TFormListaClientes(Owner, QStringLiteral("FormClientesSemConta"), QStringLiteral("Clientes Sem Conta em Aberto")) {
  // Because edit is a reference to the member, the member is set before the click handler captures
  // it, and ticking the box enables that date.
  auto filtro = [this](const char* caixa, const char* data, const char* texto, TJvDateEdit*& edit) {
    TCheckBox* c = CriaCaixaMarcar(this, QLatin1String(caixa), QString::fromUtf8(texto));
    edit = CriaData(this, QLatin1String(data));
    c->OnClick = [c, edit](TObject*) { edit->SetEnabled(c->Checked()); };
    Campos().Linha(QString(), {c, edit});
    return c;
  };
  CheckBox1 = filtro("CheckBox1", "EditDatIni", "Sem compra desde:", EditDatIni);
  CheckBox2 = filtro("CheckBox2", "EditDatIni2", "Com compra desde:", EditDatIni2);
  CheckBox3 = filtro("CheckBox3", "EditDatFim", "Sem compra até:", EditDatFim);
  CheckBox4 = filtro("CheckBox4", "EditDatFim2", "Com compra até:", EditDatFim2);
  MontaLista(true, QStringLiteral("ClientesSemConta"), QStringLiteral("Relatório de Clientes Sem Conta em Aberto"));
  BitBtnImprimirEtiqueta = Botao(QStringLiteral("BitBtnImprimirEtiqueta"), QStringLiteral("Imprimir Etiqueta Avulsa"));
  BitBtnImprimirEtiqueta->SetTabStop(false);
  BitBtnImprimirEtiqueta->OnClick = [this](TObject* s) { BitBtnImprimirEtiquetaClick(s); };
  BitBtn3 = Botao(QStringLiteral("BitBtn3"), QStringLiteral("Imprimir Etiquetas para Todos"));
  BitBtn3->SetTabStop(false);
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };
}

void TFormClientesSemConta::FormCreate(TObject* Sender) {
  TFormListaClientes::FormCreate(Sender);
  for (TJvDateEdit* e : {EditDatIni, EditDatIni2, EditDatFim, EditDatFim2}) {
    e->SetText(QString());
    e->SetEnabled(false);
  }
  // Printing for everyone stays off until ListaAtualizada runs after a list is loaded.
  BitBtn3->SetEnabled(false);
}

TSql TFormClientesSemConta::LeFiltro() {
  TFiltroClientesSemConta f;
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  f.SemDesde = CheckBox1->Checked();
  f.ComDesde = CheckBox2->Checked();
  f.SemAte = CheckBox3->Checked();
  f.ComAte = CheckBox4->Checked();
  // Dates are read whether or not their boxes are ticked; SqlClientesSemConta uses a date only
  // when its flag is set.
  f.DataSemDesde = DataDoFiltro(EditDatIni->Text());
  f.DataComDesde = DataDoFiltro(EditDatIni2->Text());
  f.DataSemAte = DataDoFiltro(EditDatFim->Text());
  f.DataComAte = DataDoFiltro(EditDatFim2->Text());
  return SqlClientesSemConta(f);
}

void TFormClientesSemConta::ListaAtualizada() { BitBtn3->SetEnabled(true); }

TEtiquetaEndereco TFormClientesSemConta::EtiquetaAtual() const {
  // Reads whatever row IBQueryTrab is on, so the caller positions the query first; the label's
  // last line is left empty.
  auto campo = [this](const char* n) { return IBQueryTrab->FieldByName(QLatin1String(n))->AsString().trimmed(); };
  return {campo("NOME"), campo("ENDER"), campo("BAIRRO"), campo("PONTOREF"), campo("CEP"), campo("CIDADE"),
          campo("ESTADO"), QString()};
}

void TFormClientesSemConta::Imprime(const std::function<void(const TImprimeEtiqueta&)>& percorre) {
  ExecutaBotao(nullptr, [&] { ImprimeEtiquetasEndereco(FormBib->Modimpcb, percorre); }, [](const Exception& e) {
    Mensagem(QStringLiteral("A impressão das etiquetas foi interrompida:\n") + e.Message, 16);
  });
}

void TFormClientesSemConta::BitBtnImprimirEtiquetaClick(TObject*) {
  if (!ListaCarregada() || IBQueryTrab->IsEmpty()) {
    Mensagem(QStringLiteral("Primeiro selecione um cliente!"), 48);
    return;
  }
  // The label is taken from the row selected at click time, before printing starts.
  const TEtiquetaEndereco etiqueta = EtiquetaAtual();
  Imprime([&](const TImprimeEtiqueta& imprime) { imprime(etiqueta); });
}

void TFormClientesSemConta::BitBtn3Click(TObject*) {
  if (!ListaCarregada()) return;
  if (Mensagem(QStringLiteral("Imprimir etiquetas para todos clientes relacionados ao lado?"), 36) != IDYES) return;
  // A printer that takes a job per label gets a pause after each one; with
  // the port held for the batch the labels go out in one job.
  const bool pausa = FormBib->Modimpcb != 2;
  // The loop walks the query with the controls detached, then returns to the first row; with the
  // pause, 50 labels add 10 seconds of waiting.
  IBQueryTrab->DisableControls();
  Imprime([&](const TImprimeEtiqueta& imprime) {
    for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next()) {
      imprime(EtiquetaAtual());
      if (pausa) QThread::msleep(200);
    }
  });
  IBQueryTrab->First();
  IBQueryTrab->EnableControls();
}
