create or alter procedure CREDITOS_CARTAO
returns (
  FILIAL integer,
  EMPCARTAO integer,
  DATRES date,
  VALRES decimal(15,2),
  TIPO char(2),
  PP integer,
  QP integer,
  DATCRE date,
  VALCRE decimal(15,2))
as
declare variable W_CHAVE char(8) character set octets;
declare variable N integer;
declare variable W_PRAZO integer;
declare variable W_PRAZO2 integer;
declare variable W_TAXA decimal(9,2);
begin
  /* Every card sales summary turns into the credits the card company will
     make: the debit total first, then the credit totals of 1 to 24 instalments. */
  for select r.rdb$db_key, r.FILIAL, r.EMPCARTAO, r.DATA
        from RESVENCAR r
        into :W_CHAVE, :FILIAL, :EMPCARTAO, :DATRES
  do
  begin
    for select s.N,
               case s.N
               when 0 then r.VALDEB
               when 1 then r.VALCRE1X
               when 2 then r.VALCRE2X
               when 3 then r.VALCRE3X
               when 4 then r.VALCRE4X
               when 5 then r.VALCRE5X
               when 6 then r.VALCRE6X
               when 7 then r.VALCRE7X
               when 8 then r.VALCRE8X
               when 9 then r.VALCRE9X
               when 10 then r.VALCRE10X
               when 11 then r.VALCRE11X
               when 12 then r.VALCRE12X
               when 13 then r.VALCRE13X
               when 14 then r.VALCRE14X
               when 15 then r.VALCRE15X
               when 16 then r.VALCRE16X
               when 17 then r.VALCRE17X
               when 18 then r.VALCRE18X
               when 19 then r.VALCRE19X
               when 20 then r.VALCRE20X
               when 21 then r.VALCRE21X
               when 22 then r.VALCRE22X
               when 23 then r.VALCRE23X
               when 24 then r.VALCRE24X
               end,
               case s.N
               when 0 then r.PRADEB
               when 1 then r.PRACRE1X
               when 2 then r.PRACRE2X
               when 3 then r.PRACRE3X
               when 4 then r.PRACRE4X
               when 5 then r.PRACRE5X
               when 6 then r.PRACRE6X
               when 7 then r.PRACRE7X
               when 8 then r.PRACRE8X
               when 9 then r.PRACRE9X
               when 10 then r.PRACRE10X
               when 11 then r.PRACRE11X
               when 12 then r.PRACRE12X
               when 13 then r.PRACRE13X
               when 14 then r.PRACRE14X
               when 15 then r.PRACRE15X
               when 16 then r.PRACRE16X
               when 17 then r.PRACRE17X
               when 18 then r.PRACRE18X
               when 19 then r.PRACRE19X
               when 20 then r.PRACRE20X
               when 21 then r.PRACRE21X
               when 22 then r.PRACRE22X
               when 23 then r.PRACRE23X
               when 24 then r.PRACRE24X
               end,
               case s.N
               when 0 then 0
               when 1 then 0
               when 2 then r.PRACRE2XD
               when 3 then r.PRACRE3XD
               when 4 then r.PRACRE4XD
               when 5 then r.PRACRE5XD
               when 6 then r.PRACRE6XD
               when 7 then r.PRACRE7XD
               when 8 then r.PRACRE8XD
               when 9 then r.PRACRE9XD
               when 10 then r.PRACRE10XD
               when 11 then r.PRACRE11XD
               when 12 then r.PRACRE12XD
               when 13 then r.PRACRE13XD
               when 14 then r.PRACRE14XD
               when 15 then r.PRACRE15XD
               when 16 then r.PRACRE16XD
               when 17 then r.PRACRE17XD
               when 18 then r.PRACRE18XD
               when 19 then r.PRACRE19XD
               when 20 then r.PRACRE20XD
               when 21 then r.PRACRE21XD
               when 22 then r.PRACRE22XD
               when 23 then r.PRACRE23XD
               when 24 then r.PRACRE24XD
               end,
               case s.N
               when 0 then r.TAXDEB
               when 1 then r.TAXCRE1X
               when 2 then r.TAXCRE2X
               when 3 then r.TAXCRE3X
               when 4 then r.TAXCRE4X
               when 5 then r.TAXCRE5X
               when 6 then r.TAXCRE6X
               when 7 then r.TAXCRE7X
               when 8 then r.TAXCRE8X
               when 9 then r.TAXCRE9X
               when 10 then r.TAXCRE10X
               when 11 then r.TAXCRE11X
               when 12 then r.TAXCRE12X
               when 13 then r.TAXCRE13X
               when 14 then r.TAXCRE14X
               when 15 then r.TAXCRE15X
               when 16 then r.TAXCRE16X
               when 17 then r.TAXCRE17X
               when 18 then r.TAXCRE18X
               when 19 then r.TAXCRE19X
               when 20 then r.TAXCRE20X
               when 21 then r.TAXCRE21X
               when 22 then r.TAXCRE22X
               when 23 then r.TAXCRE23X
               when 24 then r.TAXCRE24X
               end
          from RESVENCAR r
         cross join (select 0 N from rdb$database
                     union all select 1 from rdb$database
                     union all select 2 from rdb$database
                     union all select 3 from rdb$database
                     union all select 4 from rdb$database
                     union all select 5 from rdb$database
                     union all select 6 from rdb$database
                     union all select 7 from rdb$database
                     union all select 8 from rdb$database
                     union all select 9 from rdb$database
                     union all select 10 from rdb$database
                     union all select 11 from rdb$database
                     union all select 12 from rdb$database
                     union all select 13 from rdb$database
                     union all select 14 from rdb$database
                     union all select 15 from rdb$database
                     union all select 16 from rdb$database
                     union all select 17 from rdb$database
                     union all select 18 from rdb$database
                     union all select 19 from rdb$database
                     union all select 20 from rdb$database
                     union all select 21 from rdb$database
                     union all select 22 from rdb$database
                     union all select 23 from rdb$database
                     union all select 24 from rdb$database) s
         where r.rdb$db_key = :W_CHAVE
         order by s.N
          into :N, :VALRES, :W_PRAZO, :W_PRAZO2, :W_TAXA
    do
    begin
      if (N = 0) then
      begin
        TIPO = 'DB';
        N = 1;
      end
      else
        TIPO = 'CR';
      for select PP, QP, DATCRE, VALCRE
            from PROC_LANCTO_CARTAO(:VALRES, :DATRES, :W_PRAZO, :W_PRAZO2, :W_TAXA, :N)
            into :PP, :QP, :DATCRE, :VALCRE
      do
        suspend;
    end
  end
end
