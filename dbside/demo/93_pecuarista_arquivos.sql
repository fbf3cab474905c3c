-- Demo rows of the rancher's signature cards and documents (rancher 1,
-- party 5001): an older card closed when the current one was added, a
-- certificate with its PDF, a rural environmental registration with its
-- validity, and a document that came from the check service with the address
-- of its result file. The files are small PDF texts.

INSERT INTO KORVA_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO) VALUES (1, 1, 'SYSTEM', TO_DATE('20/02/2024 09:36:00', 'DD/MM/YYYY HH24:MI:SS'), TO_DATE('17/02/2025 14:24:00', 'DD/MM/YYYY HH24:MI:SS'), 'cartao_assinatura_2024.pdf', '%PDF-1.4
1 0 obj
<< /Type /Catalog /Pages 2 0 R >>
endobj
2 0 obj
<< /Type /Pages /Kids [3 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>
endobj
4 0 obj
<< /Length 84 >>
stream
BT /F1 14 Tf 30 100 Td (Cartao de assinatura - Sebastiao Ribeiro Pires (2024)) Tj ET
endstream
endobj
5 0 obj
<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>
endobj
xref
0 6
0000000000 65535 f 
0000000009 00000 n 
0000000058 00000 n 
0000000115 00000 n 
0000000241 00000 n 
0000000375 00000 n 
trailer
<< /Size 6 /Root 1 0 R >>
startxref
445
%%EOF
');
INSERT INTO KORVA_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO) VALUES (2, 1, 'SYSTEM', TO_DATE('17/02/2025 14:24:00', 'DD/MM/YYYY HH24:MI:SS'), NULL, 'cartao_assinatura_sebastiao.pdf', '%PDF-1.4
1 0 obj
<< /Type /Catalog /Pages 2 0 R >>
endobj
2 0 obj
<< /Type /Pages /Kids [3 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>
endobj
4 0 obj
<< /Length 77 >>
stream
BT /F1 14 Tf 30 100 Td (Cartao de assinatura - Sebastiao Ribeiro Pires) Tj ET
endstream
endobj
5 0 obj
<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>
endobj
xref
0 6
0000000000 65535 f 
0000000009 00000 n 
0000000058 00000 n 
0000000115 00000 n 
0000000241 00000 n 
0000000368 00000 n 
trailer
<< /Size 6 /Root 1 0 R >>
startxref
438
%%EOF
');

INSERT INTO KORVA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, DATA_VALIDADE, RESULTADO, DATA_EMISSAO_CERTIDAO, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, EXCLUIDO, ARQUIVO, NOME_ARQUIVO) VALUES (1, 1, 'Certidão negativa de embargos', 1, NULL, 'L', TO_DATE('12/02/2025', 'DD/MM/YYYY'), NULL, 0, 0, '%PDF-1.4
1 0 obj
<< /Type /Catalog /Pages 2 0 R >>
endobj
2 0 obj
<< /Type /Pages /Kids [3 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>
endobj
4 0 obj
<< /Length 86 >>
stream
BT /F1 14 Tf 30 100 Td (Certidao negativa de embargos - Sebastiao Ribeiro Pires) Tj ET
endstream
endobj
5 0 obj
<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>
endobj
xref
0 6
0000000000 65535 f 
0000000009 00000 n 
0000000058 00000 n 
0000000115 00000 n 
0000000241 00000 n 
0000000377 00000 n 
trailer
<< /Size 6 /Root 1 0 R >>
startxref
447
%%EOF
', 'certidao_embargos.pdf');
INSERT INTO KORVA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, DATA_VALIDADE, RESULTADO, DATA_EMISSAO_CERTIDAO, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, EXCLUIDO, ARQUIVO, NOME_ARQUIVO) VALUES (2, 1, 'CAR - Fazenda Boa Vista', 2, TO_DATE('19/03/2026', 'DD/MM/YYYY'), NULL, NULL, NULL, 0, 0, NULL, NULL);
INSERT INTO KORVA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, DATA_VALIDADE, RESULTADO, DATA_EMISSAO_CERTIDAO, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, EXCLUIDO, ARQUIVO, NOME_ARQUIVO) VALUES (3, 1, 'Análise socioambiental', 3, NULL, 'L', TO_DATE('22/02/2025', 'DD/MM/YYYY'), 'https://niceplanet.example/retorno/5001-3.pdf', 4471, 0, NULL, 'analise_socioambiental.pdf');

ALTER SEQUENCE KORVA_PEC.SQ_PECUARISTA_ASSINATURA RESTART START WITH 3;
ALTER SEQUENCE KORVA_PEC.SQ_PECUARISTA_DOCUMENTOS RESTART START WITH 4;
