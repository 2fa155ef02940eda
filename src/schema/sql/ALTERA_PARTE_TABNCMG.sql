/* Inserts into TABNCMG the codes of a batch: fields of 8 characters side by
   side, each right-trimmed; a trailing piece shorter than 8 is ignored. */
create procedure ALTERA_PARTE_TABNCMG (ARRAY_CODIGOS varchar(32000))
as
  declare variable TAMANHO integer;
  declare variable POSICAO integer;
begin
  TAMANHO = char_length(coalesce(:ARRAY_CODIGOS, ''));
  POSICAO = 1;
  while (POSICAO + 7 <= TAMANHO) do
  begin
    insert into TABNCMG (CODIGO)
      values (trim(trailing from substring(:ARRAY_CODIGOS from :POSICAO for 8)));
    POSICAO = POSICAO + 8;
  end
end
