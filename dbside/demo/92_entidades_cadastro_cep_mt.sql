-- The postal code of the Cáceres plant and of the rural property 8651, so
-- that a form printing the property's city and state from its postal code
-- finds them.
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (17, 5102504, 'Cáceres', 'MT', 5102504);
INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) VALUES ('78200-000', 'Rodovia MT-170', 17, 'Zona Rural');
