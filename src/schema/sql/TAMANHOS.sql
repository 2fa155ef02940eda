create view TAMANHOS (CODIGO, TAMANHO, SEQ)
as
/* One row per size name of a size table, at the first slot that holds it: a
   table that names one size twice still joins one row to each item. */
select CODIGO, TAMANHO, min(SEQ)
from (
  select CODIGO, TAM01 TAMANHO, 1 SEQ from TABTAM where coalesce(TAM01, '') <> ''
  union all select CODIGO, TAM02, 2 from TABTAM where coalesce(TAM02, '') <> ''
  union all select CODIGO, TAM03, 3 from TABTAM where coalesce(TAM03, '') <> ''
  union all select CODIGO, TAM04, 4 from TABTAM where coalesce(TAM04, '') <> ''
  union all select CODIGO, TAM05, 5 from TABTAM where coalesce(TAM05, '') <> ''
  union all select CODIGO, TAM06, 6 from TABTAM where coalesce(TAM06, '') <> ''
  union all select CODIGO, TAM07, 7 from TABTAM where coalesce(TAM07, '') <> ''
  union all select CODIGO, TAM08, 8 from TABTAM where coalesce(TAM08, '') <> ''
  union all select CODIGO, TAM09, 9 from TABTAM where coalesce(TAM09, '') <> ''
  union all select CODIGO, TAM10, 10 from TABTAM where coalesce(TAM10, '') <> ''
  union all select CODIGO, TAM11, 11 from TABTAM where coalesce(TAM11, '') <> ''
  union all select CODIGO, TAM12, 12 from TABTAM where coalesce(TAM12, '') <> ''
  union all select CODIGO, TAM13, 13 from TABTAM where coalesce(TAM13, '') <> '')
group by CODIGO, TAMANHO
