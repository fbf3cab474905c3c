-- The cost objects an employee may be given: only active ones are offered,
-- listed by their classification (its dotted levels indent the list).
ALTER TABLE KORVA_GER.OBJETO_CUSTO ADD ATIVO NUMBER DEFAULT 1;
ALTER TABLE KORVA_GER.OBJETO_CUSTO ADD CLASSIFICACAO VARCHAR2(30);
