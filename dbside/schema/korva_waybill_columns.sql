-- Columns that the freight waybills read on tables of other schemas: the
-- driving licence of an employee who drives, and the collection kind of a
-- receivable title (which payment box a waybill marks).
ALTER TABLE KORVA_RH.FUNCIONARIO ADD (
  CNH VARCHAR2(20)
);
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  ID_ESPECIE_COBRANCA NUMBER
);
