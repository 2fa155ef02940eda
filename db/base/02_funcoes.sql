/* Text functions the stored procedures call by their classic names.
   They used to come from an external function library; the server refuses
   external functions, so they are written here in PSQL with the same
   arguments and results:
   - SUBSTR(s, m, n) and SUBSTR_MORE(s, m, n): characters m to n of s,
     counted from 1 (first and last position, not a length); n beyond the end
     means up to the end; empty for an empty or NULL s, m > n, m < 1, n < 1
     or m beyond the end; a NULL position counts as 0.
   - STRLEN(s): the whole length, trailing blanks included; 0 for NULL.
   - RTRIM(s): s without its trailing blanks; empty for NULL.
   None of them returns NULL. A CHAR argument keeps its padding, a TIME
   argument arrives as 'hh:mm:ss.ffff' and a DATE as 'yyyy-mm-dd'. */

set term ^ ;

create or alter function SUBSTR (S varchar(32765) character set WIN1252, M integer, N integer)
returns varchar(32765) character set WIN1252
as
declare variable TAM integer;
begin
  M = coalesce(M, 0);
  N = coalesce(N, 0);
  TAM = char_length(coalesce(S, ''));
  if (TAM = 0 or M < 1 or N < 1 or M > N or M > TAM) then
    return '';
  if (N > TAM) then
    N = TAM;
  return substring(S from M for N - M + 1);
end^

create or alter function SUBSTR_MORE (S varchar(32765) character set WIN1252, M integer, N integer)
returns varchar(32765) character set WIN1252
as
begin
  return SUBSTR(S, M, N);
end^

create or alter function STRLEN (S varchar(32765) character set WIN1252)
returns integer
as
begin
  return char_length(coalesce(S, ''));
end^

create or alter function RTRIM (S varchar(32765) character set WIN1252)
returns varchar(32765) character set WIN1252
as
begin
  return trim(trailing from coalesce(S, ''));
end^

set term ; ^

commit;
