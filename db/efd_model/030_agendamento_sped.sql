-- Requests for EFD files: the EFD window queues one row per file ("0"), the EFD queue of the
-- job runner claims it ("1"), writes the file and stores it zipped in txt_arquivo_sped ("2");
-- a failed generation or a cancel ends the row in "3", without file, the status text telling
-- the two apart. Rows are never deleted; the list shows the last 360 days.
CREATE TABLE tab_agendamento_sped (
    id_agendamento_sped       BIGINT GENERATED ALWAYS AS IDENTITY,
    cnpj_licenca              VARCHAR(14)  NOT NULL,
    cod_fcontribuinte         VARCHAR(14)  NOT NULL,
    cod_festabelecimento      VARCHAR(14),
    cod_fcontabilista         VARCHAR(20)  NOT NULL,
    flg_tipo_arq_sped         VARCHAR(2)   NOT NULL,
    num_versao_arq_sped       VARCHAR(10)  NOT NULL,
    num_recibo_retificacao    VARCHAR(41),
    flg_tipo_situacao         VARCHAR(1),
    dta_agendamento           TIMESTAMP(0) NOT NULL,
    dta_inicio_escrita        DATE         NOT NULL,
    dta_final_escrita         DATE         NOT NULL,
    cod_usuario               NUMERIC(10)  NOT NULL,
    flg_status_processamento  VARCHAR(1)   DEFAULT '0' NOT NULL,
    des_status_processamento  TEXT,
    flg_tipo_escrituracao     VARCHAR(1),
    des_arquivo               VARCHAR(200),
    perfil_contribuinte       VARCHAR(1),
    dta_inventario            DATE,
    flg_motivo_inventario     VARCHAR(2),
    dta_inventario2           DATE,
    flg_motivo_inventario2    VARCHAR(2),
    txt_arquivo_sped          BYTEA,
    dta_hora_download         TIMESTAMP(0),
    CONSTRAINT PK_AGENDAMENTO_SPED PRIMARY KEY (id_agendamento_sped),
    CONSTRAINT CK_AGENDAMENTO_SPED_STATUS
        CHECK (flg_status_processamento IN ('0', '1', '2', '3'))
);
CREATE INDEX ix_agendamento_sped_lista
    ON tab_agendamento_sped (cnpj_licenca, cod_fcontribuinte, dta_agendamento);
CREATE INDEX ix_agendamento_sped_fila
    ON tab_agendamento_sped (id_agendamento_sped) WHERE flg_status_processamento IN ('0', '1');

-- Moves a request to another status with its status text. A cancel ("3") reaches only rows
-- still waiting or being worked: a finished file stays downloadable. The caller commits.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.atualizarstatusprocessamento(p_chave VARCHAR,
    p_status VARCHAR, p_texto VARCHAR)
LANGUAGE plpgsql AS $$
DECLARE
    v_id BIGINT;
BEGIN
    IF p_chave IS NULL OR p_chave !~ '^\d{1,18}$' THEN
        RAISE EXCEPTION 'Chave de agendamento inválida: %', coalesce(p_chave, '');
    END IF;
    IF p_status IS NULL OR p_status NOT IN ('0', '1', '2', '3') THEN
        RAISE EXCEPTION 'Status de processamento inválido: %', coalesce(p_status, '');
    END IF;
    v_id := p_chave::BIGINT;
    UPDATE tab_agendamento_sped
       SET flg_status_processamento = p_status,
           des_status_processamento = nullif(p_texto, '')
     WHERE id_agendamento_sped = v_id
       AND (p_status <> '3' OR flg_status_processamento IN ('0', '1'));
END
$$;
