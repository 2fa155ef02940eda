#pragma once
// The posting of the goods receipt: the colour and destination branch
// (PanelCompFil), the size grid (PanelQtdes, stock/GradeRecebimento.h),
// "CONFIRMAR ENTRADA" (stock/LancamentoRecebimento.h) and the packing list
// per destination branch of every posting made while the window is open,
// offered for printing when it closes.
//
// It posts the goods the goods-data panel holds, of the lookup's brand and
// reference, with the invoice's values. Its controls belong to the window
// given at creation, under their own names (the grid's slots too); the
// window lays out PanelCompFil and PanelQtdes and says what follows each
// posting.
#include "stock/RomaneiosRecebimento.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TComponent;
class TObject;
class TPanel;
class TEdit;
class TLabel;
class TBitBtn;
class TComboBox;
class TIBSQL;
class TGradeRecebimento;
class TPesquisaRecebimento;
class TMercadoriaRecebimento;
class TNotaRecebimento;
struct TLinhaRecebida;

class TEntradaRecebimento {
public:
  // `trab` is the window's work statement.
  TEntradaRecebimento(TComponent* dono, const TPesquisaRecebimento& pesquisa, const TMercadoriaRecebimento& mercadoria,
                      TNotaRecebimento& nota, TIBSQL* trab);
  ~TEntradaRecebimento();
  TEntradaRecebimento(const TEntradaRecebimento&) = delete;
  TEntradaRecebimento& operator=(const TEntradaRecebimento&) = delete;

  TPanel* PanelCompFil;
  TComboBox* ComboComple;
  TEdit* EditFilDes;
  TBitBtn* BitBtnItemOK;
  TLabel* LabelTam;
  TComboBox* ComboTam;
  TPanel* PanelQtdes;
  std::unique_ptr<TGradeRecebimento> Grade;
  TIBSQL* IBQueryCBs;  // the size grid's reads (default transaction)

  // The packing lists, and what their page shows (the cost and sale-price
  // columns as "INCLUI PRECO DE CUSTO/VENDA NO ROMANEIO DE ENTRADA" say).
  TRomaneiosRecebimento Romaneios;
  TOpcoesRomaneio OpcoesRomaneio;

  // The buttons that check the destination branch themselves.
  QList<QWidget*> ConferemFilial() const;

  // After every posting, whether it succeeded or not.
  std::function<void()> Finaliza;

  // The window's opening: the packing lists' options.
  void Inicia();
  // The colour step after the goods data: the goods' colours, the
  // destination branch (the station's, or empty by "ENTRADA POR GRADE - LIMPA
  // FILIAL"), the focus on the colour.
  void Abre();
  // "OK" of the colour and branch: the grid for them, or the focus back on
  // the colour after the grid's refusal.
  void ConfirmaCorFilial();
  // "CONFIRMAR ENTRADA".
  void ConfirmaMovimento();
  // When the window closes: "Imprimir Romaneios?" for any list.
  void OfereceRomaneios(TObject* janela, const QString& observacoes) const;

private:
  // The goods' items read again and their colours listed.
  void carregaComplementos();
  void incluiRomaneio(const QList<TLinhaRecebida>& linhas);

  const TPesquisaRecebimento& pesquisa_;
  const TMercadoriaRecebimento& mercadoria_;
  TNotaRecebimento& nota_;
  TIBSQL* trab_;
};
