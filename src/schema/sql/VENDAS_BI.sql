create or alter trigger VENDAS_BI for VENDAS
active before insert position 0
as
declare variable W_MODO_PONTOS integer;
declare variable W_PONTOS integer;
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_VENDAS_ID, 1);
  new.PONTOS = 0;

  /* GEN_FLAG_INTEGRIDADE at 0 lets rows in as they come (data loads). */
  if (gen_id(GEN_FLAG_INTEGRIDADE, 0) <> 0) then
  begin
    if (coalesce(new.FILIAL, 0) = 0
        or coalesce(new.CAIXA, 0) = 0
        or coalesce(new.CODCLI, 0) = 0
        or not exists(select 1 from CLIENTES where CODIGO = new.CODCLI)) then
      exception INCLUSAO_VENDA;

    /* The factor spreads the sale's discount or addition over its items. */
    if (coalesce(new.VALBRU, 0) = 0) then
      new.FATOR = 1;
    else
      new.FATOR = 1.000000000 * new.VALLIQ / new.VALBRU;

    /* One payment form names the sale: the last of these that was used. */
    new.FORPAG = 'AVista';
    if (new.PAGCREDIA > 0) then new.FORPAG = 'Credia';
    if (new.PAGCHEPRE > 0) then new.FORPAG = 'ChePre';
    if (new.PAGCARCRE > 0) then new.FORPAG = 'CarCre';
    if (new.PAGCRETER > 0) then new.FORPAG = 'CreTer';
    if (new.PAGFINANC > 0) then new.FORPAG = 'Financ';
    if (new.PAGCONVEN > 0) then new.FORPAG = 'Conven';

    /* Loyalty points: not for store credit, nor for the anonymous consumer. */
    select first 1 MODO_DE_EFETIVACAO from PAREMP into :W_MODO_PONTOS;
    if (coalesce(W_MODO_PONTOS, 0) > 0 and new.FORPAG <> 'Credia' and new.CODCLI <> 1) then
    begin
      W_PONTOS = 0;
      select PONTOS_GANHOS
        from TESTA_PONTCLI(new.CODCLI, new.FILIAL, new.CAIXA, new.USUCAD, new.NRSEQ,
                           0, 0, new.VALLIQ, new.DATA)
        into :W_PONTOS;
      new.PONTOS = W_PONTOS;
    end
  end
end
