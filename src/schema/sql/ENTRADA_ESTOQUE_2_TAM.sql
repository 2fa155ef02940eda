create or alter procedure ENTRADA_ESTOQUE_2_TAM (
  CODMER integer,
  COMPLE varchar(20),
  FILDES integer,
  TAM char(4),
  QTDE decimal(15,3),
  CODBAR decimal(13,0),
  GTIN varchar(20),
  CODITE integer,
  EXISTECB integer,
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
declare variable W_CODBAR decimal(13,0);
declare variable W_CODITE integer;
declare variable W_DESCRI varchar(40);
declare variable W_VALUNI decimal(15,2);
declare variable W_SEQREC integer;
begin
  /* One size of a goods receipt: a slot without quantity posts nothing. */
  if (coalesce(QTDE, 0) <= 0) then
    exit;

  W_CODBAR = coalesce(CODBAR, 0);
  if (W_CODBAR = 0) then
    select NOVCODBAR from NOVO_CODBAR into :W_CODBAR;

  W_CODITE = coalesce(CODITE, 0);
  if (W_CODITE = 0) then
    select NOVCODITE from NOVO_ITEM(:CODMER, :COMPLE, :TAM, :W_CODBAR) into :W_CODITE;
  else if (coalesce(EXISTECB, 0) = 0) then
    update ITENS set CODBAR = :W_CODBAR where CODITE = :W_CODITE;

  update ITENS set GTIN = coalesce(:GTIN, '') where CODITE = :W_CODITE;

  if (GRADE > 0) then
    W_DESCRI = 'Ped.Compra ' || NRPED;
  else
    W_DESCRI = '';

  W_VALUNI = null;
  select m.PRECUS
    from ITENS i join MERCAD m on m.CODMER = i.CODMER
   where i.CODITE = :W_CODITE
    into :W_VALUNI;

  /* The movement trigger applies the quantity to the branch's stock. */
  insert into MOVEST (FILIAL, CODITE, QTDE, TIPMOV, DESCRI, DATA, DIGITA,
                      NFE_NR, NFE_DATA, NFE_FILIAL, CODFOR, VALUNI)
  values (:FILDES, :W_CODITE, :QTDE, 11, :W_DESCRI, :DATA, :USUARIO,
          :NFE_NR, :NFE_DATA, :NFE_FILIAL, :CODFOR, :W_VALUNI);

  /* A receipt against a purchase order records itself on the order's line. */
  if (GRADE > 0) then
  begin
    if (not exists(select 1 from ITPEDCOM
                    where NRPED = :NRPED and GRADE = :GRADE
                      and FILDES = :FILDES and CODITE = :W_CODITE)) then
      insert into ITPEDCOM (NRPED, GRADE, FILDES, CODITE, QTDPED, QTDRECT, QTDCANT)
      values (:NRPED, :GRADE, :FILDES, :W_CODITE, 0, 0, 0);

    select coalesce(max(SEQREC), 0) + 1
      from REPEDCOM
     where NRPED = :NRPED and GRADE = :GRADE
       and FILDES = :FILDES and CODITE = :W_CODITE
      into :W_SEQREC;

    insert into REPEDCOM (NRPED, GRADE, FILDES, CODITE, SEQREC, QTDREC, DATREC,
                          PREBRU, PERACR1, PERACR2, PERDES1, PERDES2, PERDES3, PRELIQ,
                          NRNFENT, FILNF, DATANF, CODFOR)
    values (:NRPED, :GRADE, :FILDES, :W_CODITE, :W_SEQREC, :QTDE, :DATA,
            :PREBRU, :PERACR1, :PERACR2, :PERDES1, :PERDES2, :PERDES3, :PRELIQ,
            :NFE_NR, :NFE_FILIAL, :NFE_DATA, :CODFOR);
  end
end
