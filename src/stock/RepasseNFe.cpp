/*
 * Copies one NF-e value held in the session into a field of the receiving form. A table indexed by
 * button gives each button's name stem, hint and empty-field message, and CampoSessao picks the
 * session field the button reads. RepassaNFe then refuses an empty value or reshapes it (cut,
 * dotted, or stripped of zeros) and calls the matching setter of TDestinoRepasseNFe. The slot
 * buttons pass their slot number through and carry it in their component names.
 */
#include "stock/RepasseNFe.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"

namespace {

struct TDescricaoBotao {
  const char* nome;      // after "BitBtnImporta"
  const char* dica;
  const char* mensagem;  // when the session field is empty
};

const TDescricaoBotao& Descricao(TBotaoRepasse botao) {
  static const TDescricaoBotao tabela[] = {
      {"Refer", "Importa Referência", "Nenhuma Referência a importar!"},
      {"Descri", "Importa Descrição", "Nenhuma Descrição a importar!"},
      {"Unid", "Importa Unidade", "Nenhuma Unidade a importar!"},
      {"Cest", "Importa Código CEST", "Nenhum código CEST a importar!"},
      {"Ncm", "Importa NCM", "Nenhum código NCM a importar!"},
      {"PreCus", "Importa Preço de Custo", "Nenhum Preço de Custo a importar!"},
      {"NrNf", "Importa Nr da NF", "Nenhum Nr de NF a importar!"},
      {"DataNf", "Importa Data da NF", "Nenhuma Data de NF a importar!"},
      {"Qtde", "Importa Qtde", "Nenhuma Qtde a importar!"},
      {"CodBar", "Importa CB Sistema e GTIN", "Nenhum GTIN a importar!"},
      {"Gtin", "Importa GTIN", "Nenhum GTIN a importar!"},
      {"Marca", "Importa Marca (da mercadoria com o GTIN da NF-e)", "Nenhum GTIN para achar a Marca!"},
  };
  // The enumerator's value is the row index (Refer is 0, Marca is 11), so the twelve rows must
  // stay in the enum's declaration order.
  return tabela[static_cast<int>(botao)];
}

const QString& CampoSessao(TBotaoRepasse botao) {
  switch (botao) {
    case TBotaoRepasse::Refer: return FormBib->NfeRefer;
    case TBotaoRepasse::Descri: return FormBib->NfeDescri;
    case TBotaoRepasse::Unid: return FormBib->NfeUnid;
    case TBotaoRepasse::Cest: return FormBib->NfeCest;
    case TBotaoRepasse::Ncm: return FormBib->NfeNcm;
    case TBotaoRepasse::PreCus: return FormBib->NfePreCus;
    case TBotaoRepasse::NrNf: return FormBib->NfeNrNf;
    case TBotaoRepasse::DataNf: return FormBib->NfeDataNf;
    case TBotaoRepasse::Qtde: return FormBib->NfeQtde;
    case TBotaoRepasse::CodBar:
    case TBotaoRepasse::Gtin:
    case TBotaoRepasse::Marca: break;
  }
  // CodBar, Gtin and Marca all read NfeCodBar, the GTIN field. Any value outside the listed
  // enumerators also falls through to it.
  return FormBib->NfeCodBar;
}

bool EhSlot(TBotaoRepasse botao) {
  // Only these three have one control per size slot. Marca reads the GTIN too, but it fills a
  // single field, so its name gets no suffix.
  return botao == TBotaoRepasse::Qtde || botao == TBotaoRepasse::CodBar || botao == TBotaoRepasse::Gtin;
}

// Cuts first and trims afterwards, so leading spaces count toward the limit: "  ABCD" with 3 gives
// "  A", which trims to "A".
QString Inicio(const QString& texto, int caracteres) { return texto.left(caracteres).trimmed(); }

// "1234567" as the masked edit holds it: "12.345.67".
QString CestComPontos(const QString& cest) {
  // Built from fixed positions, so a text shorter than seven digits gives short pieces: "12345"
  // becomes "12.345.".
  return cest.mid(0, 2) + QLatin1Char('.') + cest.mid(2, 3) + QLatin1Char('.') + cest.mid(5, 2);
}

// The quantity as the slot shows it: "12,000" is 12, "1,500" is 1,5.
QString QuantidadeSemZeros(QString qtde) {
  const int virgula = qtde.indexOf(QLatin1Char(','));
  // With no decimal comma the text is returned as is, so "120" keeps its zero. Zeros are dropped
  // only after a comma.
  if (virgula < 0) return qtde;
  while (qtde.endsWith(QLatin1Char('0'))) qtde.chop(1);
  // Removes the comma left when every decimal was zero, so the slot never shows a bare "12,".
  if (qtde.endsWith(QLatin1Char(','))) qtde.chop(1);
  return qtde;
}

// Unset setters are skipped, so a form can wire up only the fields it actually has.
void Chama(const std::function<void(const QString&)>& f, const QString& texto) {
  if (f) f(texto);
}
void Chama(const std::function<void(int, const QString&)>& f, int slot, const QString& texto) {
  if (f) f(slot, texto);
}

}  // namespace

QString MensagemRepasseVazio(TBotaoRepasse botao) { return QString::fromUtf8(Descricao(botao).mensagem); }

QString DicaBotaoRepasse(TBotaoRepasse botao) { return QString::fromUtf8(Descricao(botao).dica); }

QString NomeBotaoRepasse(TBotaoRepasse botao, int slot) {
  QString nome = QStringLiteral("BitBtnImporta") + QString::fromLatin1(Descricao(botao).nome);
  // The slot is padded to two digits with '0': slot 12 of CodBar gives "BitBtnImportaCodBar12",
  // and the default slot 0 gives "00".
  if (EhSlot(botao)) nome += QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
  return nome;
}

bool RepassaNFe(TBotaoRepasse botao, const TDestinoRepasseNFe& destino, int slot) {
  const QString valor = CampoSessao(botao);
  // The comparison is exact, so "sem gtin" or the text with extra spaces is handed over as a
  // value.
  const bool semGtin = (botao == TBotaoRepasse::CodBar || botao == TBotaoRepasse::Gtin || botao == TBotaoRepasse::Marca) &&
                       valor == QStringLiteral("SEM GTIN");
  // The value is checked before any setter runs, so a refused button leaves every control as it
  // was.
  if (valor.isEmpty() || semGtin) {
    Mensagem(MensagemRepasseVazio(botao), MB_ICONEXCLAMATION);
    return false;
  }
  switch (botao) {
    case TBotaoRepasse::Refer: Chama(destino.Refer, Inicio(valor, 17)); break;
    case TBotaoRepasse::Descri: Chama(destino.Descri, Inicio(valor, 40)); break;
    case TBotaoRepasse::Unid: Chama(destino.Unid, Inicio(valor, 3)); break;
    case TBotaoRepasse::Cest: Chama(destino.Cest, CestComPontos(valor)); break;
    case TBotaoRepasse::Ncm: Chama(destino.CodNcm, valor); break;
    case TBotaoRepasse::PreCus: Chama(destino.PreCus, valor); break;
    case TBotaoRepasse::NrNf:
      Chama(destino.NfeNr, Inicio(valor, 20));
      // The CNPJ is handed over even when it is empty, and the setter decides what to do then.
      Chama(destino.FilialDoCnpj, FormBib->NfeCnpjDestNf);
      break;
    case TBotaoRepasse::DataNf: Chama(destino.NfeData, valor); break;
    case TBotaoRepasse::Qtde:
      // Only what a receipt takes is handed over (never a negative quantity).
      if (valor.trimmed().startsWith(QLatin1Char('-'))) {
        // The sign test trims first, so " -3" is refused too, and the message shows the trimmed
        // text.
        Mensagem(QStringLiteral("Quantidade Inválida na NF-e: %1").arg(valor.trimmed()), MB_ICONEXCLAMATION);
        return false;
      }
      // Apart from the trailing decimal zeros, the quantity is passed untrimmed.
      Chama(destino.Qtde, slot, QuantidadeSemZeros(valor));
      break;
    case TBotaoRepasse::CodBar:
      // The same GTIN fills the slot's system barcode first and then its GTIN.
      Chama(destino.CodBar, slot, valor);
      Chama(destino.Gtin, slot, valor);
      break;
    case TBotaoRepasse::Gtin: Chama(destino.Gtin, slot, valor); break;
    // Marca is the only button that trims the GTIN before it is used for the lookup.
    case TBotaoRepasse::Marca: Chama(destino.MarcaDoGtin, valor.trimmed()); break;
  }
  return true;
}
