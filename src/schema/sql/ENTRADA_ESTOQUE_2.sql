create or alter procedure ENTRADA_ESTOQUE_2 (
  CODMER integer,
  COMPLE varchar(20),
  FILDES integer,
  TAM01 char(4),
  TAM02 char(4),
  TAM03 char(4),
  TAM04 char(4),
  TAM05 char(4),
  TAM06 char(4),
  TAM07 char(4),
  TAM08 char(4),
  TAM09 char(4),
  TAM10 char(4),
  TAM11 char(4),
  TAM12 char(4),
  TAM13 char(4),
  QT01 decimal(15,3),
  QT02 decimal(15,3),
  QT03 decimal(15,3),
  QT04 decimal(15,3),
  QT05 decimal(15,3),
  QT06 decimal(15,3),
  QT07 decimal(15,3),
  QT08 decimal(15,3),
  QT09 decimal(15,3),
  QT10 decimal(15,3),
  QT11 decimal(15,3),
  QT12 decimal(15,3),
  QT13 decimal(15,3),
  CB01 decimal(13,0),
  CB02 decimal(13,0),
  CB03 decimal(13,0),
  CB04 decimal(13,0),
  CB05 decimal(13,0),
  CB06 decimal(13,0),
  CB07 decimal(13,0),
  CB08 decimal(13,0),
  CB09 decimal(13,0),
  CB10 decimal(13,0),
  CB11 decimal(13,0),
  CB12 decimal(13,0),
  CB13 decimal(13,0),
  GTIN01 varchar(20),
  GTIN02 varchar(20),
  GTIN03 varchar(20),
  GTIN04 varchar(20),
  GTIN05 varchar(20),
  GTIN06 varchar(20),
  GTIN07 varchar(20),
  GTIN08 varchar(20),
  GTIN09 varchar(20),
  GTIN10 varchar(20),
  GTIN11 varchar(20),
  GTIN12 varchar(20),
  GTIN13 varchar(20),
  CODITE01 integer,
  CODITE02 integer,
  CODITE03 integer,
  CODITE04 integer,
  CODITE05 integer,
  CODITE06 integer,
  CODITE07 integer,
  CODITE08 integer,
  CODITE09 integer,
  CODITE10 integer,
  CODITE11 integer,
  CODITE12 integer,
  CODITE13 integer,
  EXCB01 integer,
  EXCB02 integer,
  EXCB03 integer,
  EXCB04 integer,
  EXCB05 integer,
  EXCB06 integer,
  EXCB07 integer,
  EXCB08 integer,
  EXCB09 integer,
  EXCB10 integer,
  EXCB11 integer,
  EXCB12 integer,
  EXCB13 integer,
  DATA date,
  USUARIO char(6),
  NFE_NR varchar(20),
  NFE_DATA date,
  NFE_FILIAL integer,
  CODFOR integer,
  NRPED integer,
  GRADE integer,
  PREBRU decimal(15,2),
  PERACR1 decimal(6,2),
  PERACR2 decimal(6,2),
  PERDES1 decimal(6,2),
  PERDES2 decimal(6,2),
  PERDES3 decimal(6,2),
  PRELIQ decimal(15,2))
as
declare variable W_SOMA decimal(15,3);
begin
  /* Only the sizes with a quantity above 0 are received, so only they count
     towards the goods' last receipt. */
  W_SOMA = 0;
  if (QT01 > 0) then W_SOMA = W_SOMA + QT01;
  if (QT02 > 0) then W_SOMA = W_SOMA + QT02;
  if (QT03 > 0) then W_SOMA = W_SOMA + QT03;
  if (QT04 > 0) then W_SOMA = W_SOMA + QT04;
  if (QT05 > 0) then W_SOMA = W_SOMA + QT05;
  if (QT06 > 0) then W_SOMA = W_SOMA + QT06;
  if (QT07 > 0) then W_SOMA = W_SOMA + QT07;
  if (QT08 > 0) then W_SOMA = W_SOMA + QT08;
  if (QT09 > 0) then W_SOMA = W_SOMA + QT09;
  if (QT10 > 0) then W_SOMA = W_SOMA + QT10;
  if (QT11 > 0) then W_SOMA = W_SOMA + QT11;
  if (QT12 > 0) then W_SOMA = W_SOMA + QT12;
  if (QT13 > 0) then W_SOMA = W_SOMA + QT13;

  /* A receipt that posts nothing leaves the last-receipt columns alone. */
  if (W_SOMA > 0) then
  begin
    /* The first receipt of a new day keeps the previous receipt's figures. */
    update MERCAD
       set ULTRECANT = ULTREC,
           QTDRECANT = QTDREC,
           PRECUSANT = PRECUSREC,
           PREVENANT = PREVENREC,
           QTDREC = 0
     where CODMER = :CODMER
       and ULTREC <> current_date;

    /* Receipts of the same day add up. */
    update MERCAD
       set QTDREC = coalesce(QTDREC, 0) + :W_SOMA,
           PRECUSREC = PRECUS,
           PREVENREC = PREVEN,
           ULTREC = current_date
     where CODMER = :CODMER;
  end

  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM01, :QT01, :CB01,
    :GTIN01, :CODITE01, :EXCB01, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM02, :QT02, :CB02,
    :GTIN02, :CODITE02, :EXCB02, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM03, :QT03, :CB03,
    :GTIN03, :CODITE03, :EXCB03, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM04, :QT04, :CB04,
    :GTIN04, :CODITE04, :EXCB04, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM05, :QT05, :CB05,
    :GTIN05, :CODITE05, :EXCB05, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM06, :QT06, :CB06,
    :GTIN06, :CODITE06, :EXCB06, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM07, :QT07, :CB07,
    :GTIN07, :CODITE07, :EXCB07, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM08, :QT08, :CB08,
    :GTIN08, :CODITE08, :EXCB08, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM09, :QT09, :CB09,
    :GTIN09, :CODITE09, :EXCB09, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM10, :QT10, :CB10,
    :GTIN10, :CODITE10, :EXCB10, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM11, :QT11, :CB11,
    :GTIN11, :CODITE11, :EXCB11, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM12, :QT12, :CB12,
    :GTIN12, :CODITE12, :EXCB12, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);
  execute procedure ENTRADA_ESTOQUE_2_TAM(:CODMER, :COMPLE, :FILDES, :TAM13, :QT13, :CB13,
    :GTIN13, :CODITE13, :EXCB13, :DATA, :USUARIO, :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR,
    :NRPED, :GRADE, :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ);

  if (GRADE > 0) then
    execute procedure ATUALIZA_GRPEDCOM_PENDEN(:NRPED, :GRADE);
end
