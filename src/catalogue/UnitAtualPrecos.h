#pragma once
// TFormAtualPrecos: the prices of many goods at once, chosen by group, brand
// and collection (at least one): one fixed value into one price column, or
// the sale and both promotional prices adjusted by percentages.
#include "catalogue/AtualizacaoMercad.h"
#include "rtl/Currency.h"
#include "shell/UnitBase.h"

class TBitBtn;
class TIBSQL;
class TIBTransaction;
class TJvCalcEdit;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;
class TPageControl;
class TTabSheet;

enum class TColunaPreco { Venda, Custo, PromocaoAV, PromocaoAP };

// "update mercad set <coluna> = :VALOR" for the chosen goods; the value is
// taken to two decimals (half away from zero).
TSql ComandoPrecoUnico(TColunaPreco coluna, Currency valor, const TFiltroMercad& filtro);
// The sale price and both promotional prices times (1 + % / 100), each
// percentage taken to two decimals; a NULL price stays NULL.
TSql ComandoAjustePercentual(Currency percVenda, Currency percAV, Currency percAP, const TFiltroMercad& filtro);

class TFormAtualPrecos : public TFormBase {
public:
  explicit TFormAtualPrecos(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormAtualPrecos"); }

  TJvDBSearchEdit *EditGrupoPesq, *EditMarcaPesq, *EditColecaoPesq;
  TJvDBSearchComboBox *ComboGrupoPesq, *ComboMarcaPesq, *ComboColecaoPesq;
  TPageControl* PageControl1;
  TTabSheet *TabSheetUnico, *TabSheetPercentual;
  TJvCalcEdit *EditNovoPrecoNormal, *EditNovoPrecoCusto, *EditNovoPrecoAV, *EditNovoPrecoAP;
  TBitBtn *BitBtnAtualizaPrecoNormal, *BitBtnAtualizaPrecoCusto, *BitBtnAtualizaPrecoAV, *BitBtnAtualizaPrecoAP;
  TJvCalcEdit *EditPercNormal, *EditPercPromAV, *EditPercPromAP;
  TBitBtn* BitBtn2;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BitBtnAtualizaPrecoNormalClick(TObject*) { AtualizaPrecoUnico(TColunaPreco::Venda, EditNovoPrecoNormal); }
  void BitBtnAtualizaPrecoCustoClick(TObject*) { AtualizaPrecoUnico(TColunaPreco::Custo, EditNovoPrecoCusto); }
  void BitBtnAtualizaPrecoAVClick(TObject*) { AtualizaPrecoUnico(TColunaPreco::PromocaoAV, EditNovoPrecoAV); }
  void BitBtnAtualizaPrecoAPClick(TObject*) { AtualizaPrecoUnico(TColunaPreco::PromocaoAP, EditNovoPrecoAP); }
  void BitBtn2Click(TObject* Sender);

  TFiltroMercad Filtro() const;

private:
  void AtualizaPrecoUnico(TColunaPreco coluna, TJvCalcEdit* edit);
  bool FiltroEmUso() const;
};
