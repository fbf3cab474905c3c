-- A column that the freight waybills read on a table of another schema: the
-- collection kind of a receivable title (which payment box a waybill marks).
-- The driver's licence (KORVA_RH.FUNCIONARIO.CNH) comes with the employee
-- registry's columns.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  ID_ESPECIE_COBRANCA NUMBER
);
