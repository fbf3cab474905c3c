-- Loose invoices (ORIGEM 'M') as their print layouts read them: the
-- invoice's additional remarks, an item's ICMS rate and tax situation, and
-- the remark of a tax line of the invoice's ICMS summary.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD OBSERVACOES_ADICIONAIS VARCHAR2(2000);
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  ICMS                       NUMBER(7,4) DEFAULT 0,
  CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(3)
);
ALTER TABLE KORVA_FIS.TRIBUTACAO_SAIDA ADD OBSERVACOES VARCHAR2(200);
