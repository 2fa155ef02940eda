/* The movements of the load posted in date order, each with the stock of its
   item and branch before and after it, as the stock trigger records them
   (the trigger and the secondary indexes are off while they go in). */

/* Post the movements in date order with their running stock. */
alter trigger MOVEST_BI inactive;
alter index MOVEST_IDX1 inactive;
alter index MOVEST_IDX2 inactive;
alter index MOVEST_IDX3 inactive;
alter index MOVEST_IDX4 inactive;
alter index MOVEST_IDX5 inactive;
commit;
insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, ESTANT, ESTPOS, VALUNI, CODFOR,
  NFE_NR, NFE_DATA, NFE_FILIAL, NRDSL1, NR_ROMANEIO, FILAUX)
select row_number() over (order by DATA, ORD), CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA,
  iif(TIPMOV = 20, 'OPERAD', 'SUPERV'),
  sum(QTDE) over (partition by CODITE, FILIAL order by DATA, ORD) - QTDE,
  sum(QTDE) over (partition by CODITE, FILIAL order by DATA, ORD),
  VALUNI, CODFOR, NFE_NR, iif(TIPMOV = 11, DATA - 3, null), iif(TIPMOV = 11, FILIAL, null), NRDSL1,
  NR_ROMANEIO, FILAUX
from CARGA_MOV;
commit;
alter index MOVEST_IDX1 active;
alter index MOVEST_IDX2 active;
alter index MOVEST_IDX3 active;
alter index MOVEST_IDX4 active;
alter index MOVEST_IDX5 active;
alter trigger MOVEST_BI active;
commit;

