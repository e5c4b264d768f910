-- Saved list filters: each register window lets its user keep named filters of
-- its list, per tenant, user and window (chv_pesquisa, the window's name). A
-- filter holds its criteria (column, comparison, values, joined by AND or OR)
-- and its ordering columns, written and deleted with it.
CREATE TABLE tab_pesquisa (
    cnpj_licenca VARCHAR(14)  NOT NULL,
    cod_usuario  NUMERIC(10)  NOT NULL,
    chv_pesquisa VARCHAR(100) NOT NULL,
    num_pesquisa NUMERIC(10)  NOT NULL,
    des_pesquisa VARCHAR(100) NOT NULL,
    CONSTRAINT PK_PESQUISA PRIMARY KEY (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa)
);

CREATE SEQUENCE seq_pesquisa START WITH 1 INCREMENT BY 1;

CREATE TABLE tab_pesquisa_criterio (
    cnpj_licenca            VARCHAR(14)  NOT NULL,
    cod_usuario             NUMERIC(10)  NOT NULL,
    chv_pesquisa            VARCHAR(100) NOT NULL,
    num_pesquisa            NUMERIC(10)  NOT NULL,
    num_criterio            NUMERIC(10)  NOT NULL,
    flg_operador_logico     VARCHAR(1),
    nom_campo               VARCHAR(45),
    flg_operador_relacional VARCHAR(2),
    des_conteudo_busca_1    VARCHAR(200),
    des_conteudo_busca_2    VARCHAR(200),
    flg_conteudo1_vazio     VARCHAR(1),
    flg_conteudo2_vazio     VARCHAR(1),
    CONSTRAINT PK_PESQUISA_CRITERIO
        PRIMARY KEY (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa, num_criterio),
    CONSTRAINT FK_PESQUISA_CRITERIO_1
        FOREIGN KEY (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa)
        REFERENCES tab_pesquisa (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa)
);

CREATE SEQUENCE seq_pesquisa_criterio START WITH 1 INCREMENT BY 1;

CREATE TABLE tab_pesquisa_ordem (
    cnpj_licenca VARCHAR(14)  NOT NULL,
    cod_usuario  NUMERIC(10)  NOT NULL,
    chv_pesquisa VARCHAR(100) NOT NULL,
    num_pesquisa NUMERIC(10)  NOT NULL,
    num_ordem    NUMERIC(10)  NOT NULL,
    nom_campo    VARCHAR(45),
    flg_ordem    VARCHAR(1),
    CONSTRAINT PK_PESQUISA_ORDEM
        PRIMARY KEY (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa, num_ordem),
    CONSTRAINT FK_PESQUISA_ORDEM_1
        FOREIGN KEY (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa)
        REFERENCES tab_pesquisa (cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa)
);

CREATE SEQUENCE seq_pesquisa_ordem START WITH 1 INCREMENT BY 1;
