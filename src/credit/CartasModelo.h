#pragma once
// The letter engine: letters written from the company's templates, either as
// an HTML report or as raw text for the station's letter printer, and the
// sender page printed on the back of each letter.
//
// A template is plain text; its lines are written in order with the
// variables "<DATA>", "<CODIGO>", "<NOME>" and "<EXTRATO>" replaced (exact
// and case-sensitive, in one pass, so a value is never read again as a
// variable). In HTML the template's text and every value are escaped; the
// statement is the program's own markup. In raw text each line goes after a
// margin of ten blanks and the statement's lines keep that margin.
//
//   const TConfigCartas cfg = ConfigCartasDaSessao();
//   ExecutaCartas(botao, cfg, "CartasCobranca", [&](TSaidaCartas& s) {
//     s.Carta(modelo, {.Data = FormBib->DataSistema, .Nome = nome, .Codigo = codigo, .Extrato = extrato});
//   });
//
// Raw text is written through the printer port layer (a device, a file or a
// shared printer's queue); a printer that cannot be reached raises an
// Exception naming it, and the run reports failure.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include "rtl/Currency.h"

class TControl;
class TObject;
class TRelatorioHtml;

// Where the station's letters go.
struct TConfigCartas {
  bool Html = false;  // true: HTML report; false: raw text to Porta
  QString Porta;      // letter printer port, file or shared printer
};
// From the session: model 3 is HTML; the port is the letter printer's, or the
// text printer's when that is empty.
TConfigCartas ConfigCartasDaSessao();

// The statement of a customer's store credit: one line per instalment and
// payment, in sale and instalment order.
struct TLinhaExtrato {
  QDate Data;          // sale date
  Currency ValLiq, ValEnt;
  QString Vended;
  int Parcela = 0;
  QDate DatVen;
  Currency ValPre;
  int SeqPag = 0;      // 0: no payment
  QDate DatPag;
  Currency ValPag;     // principal plus interest (or discount)
};

// Builds the fixed-width statement (88 characters a line, columns two blanks
// apart): the heading and rule lines, then the lines added.
class TExtrato {
public:
  TExtrato();
  void Adiciona(const TLinhaExtrato& l);
  const QStringList& Linhas() const { return linhas_; }
  // The statement as HTML: blanks as "&nbsp;", "<br>" after each line, in
  // Courier New of the letter's own size.
  QString Html() const;

private:
  QStringList linhas_;
  int larguraVenda_ = 0, larguraParcela_ = 0;
};

// The variables of one letter (Extrato empty: "<EXTRATO>" becomes nothing).
struct TDadosCarta {
  QString Data;
  QString Nome;
  QString Codigo;
  const TExtrato* Extrato = nullptr;
  // Birthday letters know only "<DATA>" and "<NOME>": "<CODIGO>" and
  // "<EXTRATO>" are printed as typed.
  bool SoDataENome = false;
};

// The template's lines as the memo holds them (a last line break adds no line).
QStringList LinhasModelo(const QString& modelo);
// One template line with its variables replaced; `html`: escaped, with the
// statement as markup.
QString SubstituiVariaveis(const QString& linha, const TDadosCarta& dados, bool html);

// One output of letters or sender pages.
class TSaidaCartas {
public:
  // HTML: on a report being written.
  explicit TSaidaCartas(TRelatorioHtml& relatorio);
  // Raw text: opens the port now (raises when it cannot be opened).
  explicit TSaidaCartas(const QString& porta);
  ~TSaidaCartas();
  TSaidaCartas(const TSaidaCartas&) = delete;
  TSaidaCartas& operator=(const TSaidaCartas&) = delete;

  bool Html() const { return html_ != nullptr; }
  void Carta(const QString& modelo, const TDadosCarta& dados);
  void Remetente(const QString& remetente);
  int Cartas() const { return cartas_; }
  // Raw text: closes the port, handing a shared printer's job to its queue
  // (raises when refused). HTML: nothing (the report's run ends it).
  void Conclui();

private:
  void Linha(const QString& texto);
  void Bytes(const QByteArray& linha);
  TRelatorioHtml* html_ = nullptr;
  QString porta_;
  int handle_ = -1;
  int cartas_ = 0;
};

// Runs one output: an HTML report named `relatorio` (opened in the viewer
// when whole) or a raw job on the letter printer, with the waiting cursor and
// `botao` disabled; any error is shown. True when the output was written whole.
bool ExecutaCartas(TControl* botao, const TConfigCartas& cfg, const QString& relatorio,
                   const std::function<void(TSaidaCartas&)>& escreve, TObject* janela = nullptr);
