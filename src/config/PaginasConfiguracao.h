#pragma once
// The configuration form's pages as tables: the company's, the branch's and
// the station's columns page by page (label, kind, the values a list offers),
// and the users' rights grouped as their pages show them.
#include "frames/DadosTabela.h"
#include <QString>
#include <vector>

class LayoutCampos;
class TComponent;
class TPageControl;
class TTabSheet;

struct PaginaConfiguracao {
  QString titulo;
  std::vector<CampoTabela> campos;
};

std::vector<PaginaConfiguracao> PaginasEmpresa();   // PAREMP
std::vector<PaginaConfiguracao> PaginasFilial();    // FILIAIS, but the fiscal ones
std::vector<PaginaConfiguracao> PaginasEstacao();   // ESTACOES

// One right of USUARIOS: its 'S'/'N' column and the check box's text.
struct DireitoUsuario {
  const char* coluna;
  const char* texto;
};
struct PaginaDireitos {
  const char* titulo;
  std::vector<DireitoUsuario> direitos;
};
// The point of sale's rights, one page control of their own.
const std::vector<PaginaDireitos>& DireitosFrenteCaixa();
const PaginaDireitos& DireitosRetaguarda();
// Rights both modules read.
const PaginaDireitos& DireitosCompartilhados();

// Puts the rows on the page inside a scroll area: a page whose rows may be
// more than the window holds.
void PoeLayout(QWidget* pagina, LayoutCampos& campos);
// Builds the pages of a table into a page control, one per entry.
void MontaPaginas(TComponent* dono, DadosTabela& dados, TPageControl* pc, const std::vector<PaginaConfiguracao>& paginas);
