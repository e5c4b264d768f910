-- January 2024 of the registers' first taxpayer (11222333000181): accounting year 2024 with
-- its chart, two entry texts, the accounting parameters of CFOPs 5102, 1102 and 5405 (6102 has
-- none), a service and a participant, and invoices, another document and ECF movement.
INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, nom_estabelecimento,
    num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 'Matriz A', '110042490114', 3550308,
    '11222333000181');
INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante,
    cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', 'CLI1', 'Cliente Um', 3550308, '11222333000181');
INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca)
VALUES ('11222333000181', 'UN', 'Unidade', '11222333000181');
INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto,
    cod_ftipo_ativ_item, cnpj_licenca)
VALUES ('11222333000181', 'P1', 'Parafuso', 'UN', 0, '11222333000181');

INSERT INTO tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil,
    des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, msk_grupo_ativo,
    flg_tipo_cad_plano, flg_tamanho_numero_reduzido, cnpj_licenca)
VALUES ('11222333000181', 2024, 'Exercício 2024', DATE '2024-01-01', '9.9.99.999', '9.99', '9.9',
    '01', 5, '11222333000181');
INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, cod_exercicio_contabil,
    des_conta_contabil, des_num_conta_contabil, des_num_reduzido, cnpj_licenca)
VALUES ('11222333000181', 1, 2024, 'Clientes', '1102005', '7', '11222333000181'),
       ('11222333000181', 2, 2024, 'Receita de vendas', '3101001', '11', '11222333000181'),
       ('11222333000181', 3, 2024, 'ICMS a recolher', '2101003', '21', '11222333000181'),
       ('11222333000181', 4, 2024, 'ICMS sobre vendas', '3301002', '31', '11222333000181'),
       ('11222333000181', 5, 2024, 'Estoque', '1104001', '41', '11222333000181'),
       ('11222333000181', 6, 2024, 'Fornecedores', '2101001', '51', '11222333000181');
INSERT INTO tab_historico_contabil (cod_fcontribuinte, cod_exercicio, cod_historico_contabil,
    cod_historico, des_descricao_ana, des_descricao_sint, cnpj_licenca)
VALUES ('11222333000181', 2024, 5, '0012', 'VENDA DE MERCADORIAS', 'VENDAS DO MES',
    '11222333000181');

INSERT INTO tab_parametro_contabil (cod_fcontribuinte, cod_exercicio, dta_vigencia,
    des_descricao, dta_cadastro, cnpj_licenca)
VALUES ('11222333000181', 2024, DATE '2024-01-01', 'Parâmetros 2024', DATE '2024-01-01',
    '11222333000181');
-- 5102: the sale through the entry text 12 (synthetic text), its ICMS with a long free text,
-- 1102: the purchase and its ICMS-ST with free texts, 5405: the ECF sale.
INSERT INTO tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio,
    cod_hist_contab_oper_merc, des_hist_oper_merc, cod_cta_deb_oper_merc, cod_cta_cred_oper_merc,
    flg_ana_sint_oper_merc, des_hist_icms, cod_cta_deb_icms, cod_cta_cred_icms,
    des_hist_icms_st, cod_cta_deb_icms_st, cod_cta_cred_icms_st, cod_cta_sped, cnpj_licenca)
VALUES ('11222333000181', 5102, 2024, 5, NULL, 1, 2, '1',
        'ICMS SOBRE VENDAS DE MERCADORIAS TRIBUTADAS NO MES CORRENTE CONFORME LIVRO FISCAL DE SAIDAS DO ESTABELECIMENTO',
        4, 3, NULL, NULL, NULL, 2, '11222333000181'),
       ('11222333000181', 1102, 2024, NULL, 'COMPRA DE MERCADORIAS', 5, 6, '0', NULL, NULL,
        NULL, 'ICMS ST COMPRAS', 5, 6, 6, '11222333000181'),
       ('11222333000181', 5405, 2024, NULL, 'VENDA PDV', 1, 2, '0', NULL, NULL, NULL, NULL,
        NULL, NULL, 2, '11222333000181');
INSERT INTO tab_parametro_servico (cod_fcontribuinte, cod_ftp_servico, cod_exercicio,
    cod_cta_deb_iss, cod_cta_cred_iss, flg_ana_sint_iss, cnpj_licenca)
VALUES ('11222333000181', 1, 2024, 1, 2, '1', '11222333000181');
INSERT INTO tab_parametro_participante (cod_fcontribuinte, cod_fparticipante, cod_exercicio,
    cod_cta_deb, cod_cta_cred, cnpj_licenca)
VALUES ('11222333000181', 'CLI1', 2024, 1, 2, '11222333000181');

-- Invoices: sales 101 (10/01, 10.50) and 102 (20/01, 0.25), purchase 201 (15/01, 100.00 with
-- 12.00 of ICMS-ST), interstate sale 301 (6102, no parameter), sale 103 in February.
INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, num_docto_fiscal,
    dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 1, '3', 'CLI1', 'LEDRAVON01', 202401, 101,
        '2024-01-10', NULL, '11222333000181'),
       ('11222333000181', '11222333000181', 2, '3', 'CLI1', 'LEDRAVON01', 202401, 102,
        '2024-01-19', '2024-01-20', '11222333000181'),
       ('11222333000181', '11222333000181', 3, '0', 'CLI1', 'LEDRAVON01', 202401, 201,
        '2024-01-15', '2024-01-15', '11222333000181'),
       ('11222333000181', '11222333000181', 4, '3', 'CLI1', 'LEDRAVON01', 202401, 301,
        '2024-01-12', '2024-01-12', '11222333000181'),
       ('11222333000181', '11222333000181', 5, '3', 'CLI1', 'LEDRAVON01', 202402, 103,
        '2024-02-02', '2024-02-02', '11222333000181');
INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item,
    cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, qtd_item, vlr_item,
    vlr_base_calc_icms, vlr_icms, vlr_icms_st, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 1, '3', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1', 0,
        'UN', 5102, 1, 10.50, 10.50, 1.89, NULL, '11222333000181'),
       ('11222333000181', '11222333000181', 2, '3', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1', 0,
        'UN', 5102, 1, 0.25, 0.25, 0.05, NULL, '11222333000181'),
       ('11222333000181', '11222333000181', 3, '0', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1', 0,
        'UN', 1102, 1, 100.00, 100.00, 18.00, 12.00, '11222333000181'),
       ('11222333000181', '11222333000181', 4, '3', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1', 0,
        'UN', 6102, 1, 50.00, 50.00, 6.00, NULL, '11222333000181'),
       ('11222333000181', '11222333000181', 5, '3', 'CLI1', 'LEDRAVON01', 202402, 1, 'P1', 0,
        'UN', 5102, 1, 70.00, 70.00, 12.60, NULL, '11222333000181');

-- Another document: a purchase of 8.00 on 18/01.
INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex, flg_docto_ex,
    cod_fparticipante, cod_fsistema, chv_escrita, num_docto_ex, dta_docto_ex,
    dta_ent_sai_aquis_serv, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 1, '0', 'CLI1', 'LEDRAVON01', 202401, 401,
        '2024-01-18', NULL, '11222333000181');
INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex,
    flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_ex_item, cod_fproduto,
    cod_ftipo_ativ_item, cod_fcfop, vlr_item, vlr_base_calc_icms, vlr_icms, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 1, '0', 'CLI1', 'LEDRAVON01', 202401, 1, 'P1', 0,
        1102, 8.00, 8.00, 1.44, '11222333000181');

-- ECF unit 7, registered, and its Z reduction of 05/01.
INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro, cod_fmodelo)
VALUES ('11222333000181', '11222333000181', 7, '2023-01-01', '2D');
INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_reducaoz,
    num_cro, num_crz, num_coo_ini, num_coo_fin)
VALUES ('11222333000181', '11222333000181', 7, '2024-01-05', 1, 1, 1, 10);

-- ECF movement of unit 7 on 05/01: one item with 0.30 of ICMS-ST, one fully cancelled.
INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_movto_ecf,
    num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, qtd_cancelado,
    vlr_item, vlr_icms, vlr_icms_st, cod_fcfop, cod_fsistema, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 7, '2024-01-05', 1, 'P1', 0, 'UN', 1, 0, 3.00, 0,
        0.30, 5405, 'LEDRAVON01', '11222333000181'),
       ('11222333000181', '11222333000181', 7, '2024-01-05', 2, 'P1', 0, 'UN', 1, 1, 9.00, 0,
        0.90, 5405, 'LEDRAVON01', '11222333000181');
