/* Domains of the base schema (version 1.7.018).
   Descriptive texts compare and sort in dictionary order (PXW_INTL850),
   codes and flags in plain WIN1252 byte order. */

create domain INTEIRO as integer;
create domain CODIGO as integer;
create domain BYTE as char(1) character set WIN1252;
create domain VALOR as numeric(18,2);
create domain PERCENTUAL as numeric(9,2);
create domain QUANTIDADE as numeric(18,3);
create domain DATA as date;
create domain HORA as time;
create domain SIGLA as char(6) character set WIN1252;
create domain USUARIO as char(6) character set WIN1252;
create domain CHAR2 as char(2) character set WIN1252;
create domain CNPJ as char(18) character set WIN1252;
create domain CPF as char(14) character set WIN1252;
create domain CEP as char(9) character set WIN1252;
create domain CODIGO_NCM as varchar(8) character set WIN1252;
create domain CODBARRAS as numeric(13,0);
create domain DESCRI10 as varchar(10) character set WIN1252 collate PXW_INTL850;
create domain DESCRI20 as varchar(20) character set WIN1252 collate PXW_INTL850;
create domain DESCRI30 as varchar(30) character set WIN1252 collate PXW_INTL850;
create domain DESCRI40 as varchar(40) character set WIN1252 collate PXW_INTL850;
create domain DESCRI50 as varchar(50) character set WIN1252 collate PXW_INTL850;
create domain DESCRI80 as varchar(80) character set WIN1252 collate PXW_INTL850;
create domain DESCRI100 as varchar(100) character set WIN1252 collate PXW_INTL850;
create domain OBS as varchar(40) character set WIN1252 collate PXW_INTL850;
create domain NOME as varchar(40) character set WIN1252 collate PXW_INTL850;
create domain APELIDO as varchar(16) character set WIN1252 collate PXW_INTL850;
create domain FONE as varchar(30) character set WIN1252;
create domain EMAIL as varchar(60) character set WIN1252;
create domain CAMINHO as varchar(120) character set WIN1252;
create domain TEXTO as blob sub_type 1 segment size 80 character set WIN1252;

commit;
