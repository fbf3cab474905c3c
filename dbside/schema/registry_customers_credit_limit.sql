-- The credit limit a customer asked for when registered, and its request in
-- force (the customer form shows its value and situation).

ALTER TABLE KORVA_FIN.CLIENTE ADD (
  LIMITE_CREDITO_SOLICITADO NUMBER(15,2),
  ID_LIMITE_SOLICITACAO     NUMBER
);
