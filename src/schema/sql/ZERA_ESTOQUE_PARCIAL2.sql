create or alter procedure ZERA_ESTOQUE_PARCIAL2 (
  LOJA integer,
  USUARIO char(6),
  GRUPO integer,
  MARCA integer,
  SO_NEGATIVO char(1),
  SO_SEM_MOVTO char(1),
  DATA_MOVTO date,
  SO_CADASTRO_ANTES char(1),
  DATA_CADASTRO date)
as
declare variable HOJE date;
declare variable W_CODITE integer;
declare variable W_ESTATU decimal(15,3);
declare variable W_ESTCONSIG decimal(15,3);
declare variable W_ULTMOV date;
declare variable W_DATCAD date;
declare variable ZERA char(1);
begin
  HOJE = current_date;

  for select q.CODITE,
             coalesce(q.ESTATU, 0),
             coalesce(q.ESTCONSIG, 0),
             (select max(mv.DATA) from MOVEST mv where mv.CODITE = q.CODITE),
             m.DATCAD
        from QTEST q
        left join ITENS i on i.CODITE = q.CODITE
        left join MERCAD m on m.CODMER = i.CODMER
       where q.LOJA = :LOJA
         and (coalesce(:GRUPO, 0) = 0 or m.GRUPO = :GRUPO)
         and (coalesce(:MARCA, 0) = 0 or m.MARCA = :MARCA)
        into :W_CODITE, :W_ESTATU, :W_ESTCONSIG, :W_ULTMOV, :W_DATCAD
  do
  begin
    ZERA = 'S';
    if (SO_NEGATIVO = 'S' and W_ESTATU >= 0) then
      ZERA = 'N';
    /* An item never moved counts as without movement. */
    if (SO_SEM_MOVTO = 'S' and W_ULTMOV >= DATA_MOVTO) then
      ZERA = 'N';
    /* Goods without a registration date are zeroed. */
    if (SO_CADASTRO_ANTES = 'S' and W_DATCAD >= DATA_CADASTRO) then
      ZERA = 'N';

    if (ZERA = 'S') then
    begin
      if (W_ESTATU <> 0) then
        insert into MOVEST (FILIAL, CODITE, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
        values (:LOJA, :W_CODITE, -:W_ESTATU, 31, 'ZERAMENTO', :HOJE, :USUARIO);
      if (W_ESTCONSIG <> 0) then
        insert into MOVEST (FILIAL, CODITE, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
        values (:LOJA, :W_CODITE, :W_ESTCONSIG, 31, 'SALDO CONSIGNACAO', :HOJE, :USUARIO);
    end
  end
end
