-- The customer-type registry: a type's monthly limit of exchanges, the
-- approval and closing of a price table (a table is usable once approved or
-- closed, and not cancelled), and the keys of new types and of their
-- service-type/channel pairs.

ALTER TABLE KORVA_FIN.TIPO_CLIENTE ADD LIMITE_MENSAL_TROCAS NUMBER(15,2);

ALTER TABLE KORVA_VEN.TABELA_PRECO ADD (
  USUARIO_APROVACAO  VARCHAR2(30),
  DATA_APROVACAO     DATE,
  USUARIO_FECHAMENTO VARCHAR2(30),
  DATA_FECHAMENTO    DATE
);

CREATE SEQUENCE KORVA_FIN.SQ_TIPO_CLIENTE;
CREATE SEQUENCE KORVA_FIN.SQ_TIPO_CLIENTE_CANAL;
