#pragma once
// The NF-e hand-over of the receiving form: the NF-e viewer leaves the
// chosen product line and the invoice's number, date and recipient's CNPJ in
// the session (FormBib->NfeRefer ... NfeCnpjDestNf); a small button beside
// each field of the receiving form copies one of those values into its field.
// The number's button also gives the invoice's branch: the branch the invoice
// is addressed to, found by its CNPJ. The values stay
// in the session until the viewer writes new ones; this side never clears
// them.
#include <QString>
#include <functional>

// The hand-over buttons. Qtde, CodBar and Gtin come once per size slot
// (1..13): CodBar fills both the slot's system barcode and its GTIN, Gtin
// only the GTIN.
// Marca takes the GTIN too: the brand is that of the goods already holding
// the line's GTIN (an NF-e line carries no brand of its own).
enum class TBotaoRepasse { Refer, Descri, Unid, Cest, Ncm, PreCus, NrNf, DataNf, Qtde, CodBar, Gtin, Marca };

// Where the values go: one setter per field of the receiving form, each
// given the text to put into the control. A slot setter takes the slot
// number (1..13). Unset setters are skipped.
struct TDestinoRepasseNFe {
  std::function<void(const QString&)> Refer;    // EditRefer
  std::function<void(const QString&)> Descri;   // EditDescri
  std::function<void(const QString&)> Unid;     // EditUnid
  std::function<void(const QString&)> Cest;     // EditCest, "12.345.67" (the mask's points included)
  std::function<void(const QString&)> CodNcm;   // EditCodNcm, the eight digits
  std::function<void(const QString&)> PreCus;   // EditPreCus, "59,90" (a number with the decimal comma)
  std::function<void(const QString&)> NfeNr;    // EditNfeNr
  std::function<void(const QString&)> NfeData;  // EditNfeData, "dd/mm/yyyy"
  std::function<void(int, const QString&)> Qtde;    // EditQtde01..13, "12" or "1,5" (no trailing zeros)
  std::function<void(int, const QString&)> CodBar;  // EditCodBar01..13 (also when read-only for typing)
  std::function<void(int, const QString&)> Gtin;    // EditGtin01..13
  // Given the GTIN: finds the goods with it and fills EditMarca with their
  // brand (it answers itself when no goods hold it).
  std::function<void(const QString&)> MarcaDoGtin;
  // With the invoice number, given the CNPJ the invoice is addressed to
  // (empty when it names none): fills EditNfeFilial with the branch that has
  // it, or asks for the branch.
  std::function<void(const QString&)> FilialDoCnpj;
};

// Runs one button: reads its session field; when that is the empty text
// (for CodBar, Gtin and Marca also when it is exactly "SEM GTIN") shows the
// button's message (flags 48) and returns false, writing nothing. Otherwise
// writes the value as the button takes it (the first 17 / 40 / 3 / 20
// characters, trimmed, of the reference / description / unit / invoice
// number; the CEST with its points; the rest whole) and returns true.
bool RepassaNFe(TBotaoRepasse botao, const TDestinoRepasseNFe& destino, int slot = 0);

// The button's message when its field is empty ("Nenhuma Referência a importar!" ...).
QString MensagemRepasseVazio(TBotaoRepasse botao);
// The button's hint ("Importa Referência" ...).
QString DicaBotaoRepasse(TBotaoRepasse botao);
// The button's component name: "BitBtnImportaRefer" ..., and for the slot
// buttons with the slot in two digits ("BitBtnImportaQtde03").
QString NomeBotaoRepasse(TBotaoRepasse botao, int slot = 0);
