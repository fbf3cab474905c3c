-- KORVA.PKG_ERRO.MENSAGEM_ERRO on PostgreSQL: a raw database message in the
-- wording the error form shows. The codes in the order they appear: the first
-- one with a wording decides; stored code's own errors (ORA-20xxx) show their
-- text; anything else comes back unchanged, so no message is ever lost.
CREATE SCHEMA IF NOT EXISTS "KORVA";

CREATE OR REPLACE FUNCTION "KORVA"."PKG_ERRO.MENSAGEM_ERRO"(bruta text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  inicio integer := 1;  -- where the next "ORA-" is looked for
  achado integer;
  linha text;           -- from the code to the end of its line
  detalhe text;
  abre integer;
  fecha integer;
  w record;
BEGIN
  LOOP
    achado := strpos(substr(bruta, inicio), 'ORA-');
    EXIT WHEN achado = 0;
    achado := inicio + achado - 1;
    inicio := achado + 4;
    CONTINUE WHEN substr(bruta, achado + 4, 5) !~ '^[0-9]{5}$';
    linha := split_part(substr(bruta, achado), E'\n', 1);
    -- parenthesised: the text between the first "(" and the next ")", quotes
    -- dropped; own text: what follows the first ":"
    FOR w IN
      SELECT * FROM (VALUES
        (1, 'ORA-00001', true,
         'Registro duplicado. Já existe um registro com estes dados (%).',
         'Registro duplicado. Já existe um registro com estes dados.'),
        (2, 'ORA-02291', true,
         'Registro pai não encontrado. Verifique os códigos informados (%).',
         'Registro pai não encontrado. Verifique os códigos informados.'),
        (3, 'ORA-02292', true,
         'Este registro possui dependentes e não pode ser excluído (%).',
         'Este registro possui dependentes e não pode ser excluído.'),
        (4, 'ORA-01400', true, 'Campo obrigatório não informado: %.', 'Campo obrigatório não informado.'),
        (5, 'ORA-20', false, '%', NULL)
      ) AS t (ordem, codigo, entre_parenteses, com_detalhe, sem_detalhe)
      ORDER BY ordem
    LOOP
      CONTINUE WHEN substr(linha, 1, length(w.codigo)) <> w.codigo;
      detalhe := '';
      IF w.entre_parenteses THEN
        abre := strpos(linha, '(');
        fecha := CASE WHEN abre > 0 THEN strpos(substr(linha, abre + 1), ')') ELSE 0 END;
        IF fecha > 0 THEN
          detalhe := replace(substr(linha, abre + 1, fecha - 1), '"', '');
        END IF;
      ELSIF strpos(linha, ':') > 0 THEN
        detalhe := substr(linha, strpos(linha, ':') + 1);
      END IF;
      detalhe := btrim(detalhe, E' \t\r\n');
      IF detalhe = '' THEN
        EXIT WHEN w.sem_detalhe IS NULL;  -- nothing to show: the next code
        RETURN w.sem_detalhe;
      END IF;
      RETURN overlay(w.com_detalhe PLACING detalhe FROM strpos(w.com_detalhe, '%') FOR 1);
    END LOOP;
  END LOOP;
  RETURN bruta;
END $$;
