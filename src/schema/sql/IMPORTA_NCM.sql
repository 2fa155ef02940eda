create or alter procedure IMPORTA_NCM (
  STRINGAO blob sub_type 1 segment size 80)
as
declare variable POSICAO integer;
declare variable BLOCO varchar(32400);
declare variable P integer;
declare variable W_CODIGO varchar(8);
begin
  delete from BLOBT;
  insert into BLOBT (BLOBF) values (:STRINGAO);

  delete from TABNCMIBPT;

  /* Records of 108 characters: the code (8) and its description (100). The
     text is read in blocks of whole records, since reading a long text from
     its start for every record would take time in the square of its length. */
  POSICAO = 1;
  while (1 = 1) do
  begin
    BLOCO = substring(STRINGAO from POSICAO for 32400);
    if (BLOCO is null or char_length(BLOCO) = 0) then
      leave;
    P = 1;
    while (P <= char_length(BLOCO)) do
    begin
      W_CODIGO = substring(BLOCO from P for 8);
      /* A blank code ends the table. */
      if (trim(W_CODIGO) = '') then
        exit;
      insert into TABNCMIBPT (CODIGO, DESCRI)
      values (:W_CODIGO, substring(:BLOCO from :P + 8 for 100));
      P = P + 108;
    end
    POSICAO = POSICAO + 32400;
  end
end
