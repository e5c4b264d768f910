-- An establishment in São Paulo with clients and suppliers in Minas Gerais and Rio de Janeiro:
-- the January 2024 ledger rows whose credits February carries, February's documents and the
-- manual adjustments around that month.
INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca)
VALUES ('11222333000181', 'Contribuinte A', '11222333000181') ON CONFLICT DO NOTHING;
INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, nom_estabelecimento,
    cod_fuf, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 'Matriz', 'SP', '110042490114', 3550308,
    '11222333000181');
INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante,
    cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', 'PMG', 'Cliente de Minas', 3106200, '11222333000181'),
       ('11222333000181', 'PRJ', 'Fornecedor do Rio', 3304557, '11222333000181');
INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca)
VALUES ('11222333000181', 'UN', 'Unidade', '11222333000181');
INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto,
    cod_ftipo_ativ_item, cnpj_licenca)
VALUES ('11222333000181', '1001', 'Parafuso', 'UN', 0, '11222333000181');

-- January's ledger rows.
INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita,
    dta_fim_escrita, vlr_sld_credor_transportar, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', DATE '2024-01-01', DATE '2024-01-31', 100.00,
    '11222333000181');
INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita,
    dta_fim_escrita, cod_fuf, flg_ind_mov_st, vlr_sld_cred_st_transportar, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', DATE '2024-01-01', DATE '2024-01-31', 'RJ', '1',
    30.00, '11222333000181'),
       ('11222333000181', '11222333000181', DATE '2024-01-01', DATE '2024-01-31', 'PR', '1',
    15.00, '11222333000181');
INSERT INTO tab_ficms_difal_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita,
    dta_fim_escrita, cod_fuf, flg_ind_mov_difal, vlr_sld_cred_transportar,
    vlr_sld_cred_transportar_fcp, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', DATE '2024-01-01', DATE '2024-01-31', 'MG', '1',
    10.00, 2.00, '11222333000181'),
       ('11222333000181', '11222333000181', DATE '2024-01-01', DATE '2024-01-31', 'BA', '1',
    25.00, 0, '11222333000181');
INSERT INTO tab_fipi_apur (cod_fcontribuinte, cod_festabelecimento, flg_ind_apur,
    dta_ini_escrita, dta_fim_escrita, vlr_sc_ipi, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', '0', DATE '2024-01-01', DATE '2024-01-31', 20.00,
    '11222333000181');

-- February's documents: 1 and 2 exits to MG and RJ, 3 to 6 entries.
INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, flg_emitente, cod_fmodelo,
    cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv,
    flg_docto_extemporaneo, cod_fmunicipio_est, cod_fmunicipio_part, cnpj_licenca)
VALUES
('11222333000181', '11222333000181', 1, '3', 'PMG', 'LEDRAVON01', 202402, '0', '55', '00', 1,
    DATE '2024-02-10', DATE '2024-02-10', 'N', 3550308, 3106200, '11222333000181'),
('11222333000181', '11222333000181', 2, '3', 'PRJ', 'LEDRAVON01', 202402, '0', '55', '00', 2,
    DATE '2024-02-12', DATE '2024-02-12', 'N', 3550308, 3304557, '11222333000181'),
('11222333000181', '11222333000181', 3, '2', 'PMG', 'LEDRAVON01', 202402, '1', '55', '00', 3,
    DATE '2024-02-05', DATE '2024-02-06', 'N', 3550308, 3106200, '11222333000181'),
('11222333000181', '11222333000181', 4, '2', 'PRJ', 'LEDRAVON01', 202402, '1', '55', '00', 4,
    DATE '2024-02-14', DATE '2024-02-15', 'N', 3550308, 3304557, '11222333000181'),
('11222333000181', '11222333000181', 5, '2', 'PRJ', 'LEDRAVON01', 202402, '1', '55', '00', 5,
    DATE '2024-02-19', DATE '2024-02-20', 'N', 3550308, 3304557, '11222333000181'),
('11222333000181', '11222333000181', 6, '2', 'PMG', 'LEDRAVON01', 202402, '1', '55', '00', 6,
    DATE '2024-02-21', DATE '2024-02-22', 'N', 3550308, 3106200, '11222333000181');
INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item,
    cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, cod_fcst_icms, vlr_item,
    vlr_base_calc_icms, alq_icms, vlr_icms, vlr_icms_st, vlr_ipi, vlr_difal_dest,
    vlr_fundo_pobreza, cnpj_licenca)
VALUES
('11222333000181', '11222333000181', 1, '3', 'PMG', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    6102, '000', 2500.00, 2500.00, 12, 300.00, null, 125.00, 150.00, 50.00, '11222333000181'),
('11222333000181', '11222333000181', 1, '3', 'PMG', 'LEDRAVON01', 202402, 2, '1001', 0, 'UN',
    6403, '010', 10.00, 10.00, 12, 1.20, 0.30, null, null, null, '11222333000181'),
('11222333000181', '11222333000181', 2, '3', 'PRJ', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    6403, '010', 500.00, 500.00, 12, 60.00, 45.30, null, null, null, '11222333000181'),
('11222333000181', '11222333000181', 3, '2', 'PMG', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    2102, '000', 1000.00, 1000.00, 12, 120.00, null, 40.00, null, null, '11222333000181'),
('11222333000181', '11222333000181', 4, '2', 'PRJ', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    2603, '060', 100.00, null, null, null, 12.50, null, null, null, '11222333000181'),
('11222333000181', '11222333000181', 5, '2', 'PRJ', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    2411, '010', 80.00, 80.00, 12, 9.60, 7.20, null, null, null, '11222333000181'),
('11222333000181', '11222333000181', 6, '2', 'PMG', 'LEDRAVON01', 202402, 1, '1001', 0, 'UN',
    2411, '060', 1.00, null, null, null, 0.10, null, null, null, '11222333000181'),
('11222333000181', '11222333000181', 6, '2', 'PMG', 'LEDRAVON01', 202402, 2, '1001', 0, 'UN',
    2603, '060', 2.00, null, null, null, 0.20, null, null, null, '11222333000181');

-- Manual adjustments: an ICMS debit in February and another in March, an ICMS credit, an IPI
-- debit.
INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia,
    des_ajuste_icms, flg_tipo_ajuste, flg_ativo, flg_icms_st, flg_uf, flg_apuracao,
    flg_utilizacao, flg_sequencial, cnpj_licenca)
VALUES ('11222333000181', 'SP000001', DATE '2020-01-01', 'Outros débitos', 'D', 'S', 'N', 'SP',
    '0', '0', '0001', '11222333000181'),
       ('11222333000181', 'SP020001', DATE '2020-01-01', 'Outros créditos', 'C', 'S', 'N', 'SP',
    '0', '2', '0001', '11222333000181');
INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste,
    cod_ajuste_icms, vlr_ajuste, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', DATE '2024-02-15', 'SP000001', 10.00,
    '11222333000181'),
       ('11222333000181', '11222333000181', DATE '2024-03-01', 'SP000001', 99.99,
    '11222333000181'),
       ('11222333000181', '11222333000181', DATE '2024-02-20', 'SP020001', 5.55,
    '11222333000181');
INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, des_ajuste_ipi,
    flg_tipo_ajuste, flg_ativo, cnpj_licenca)
VALUES ('11222333000181', '001', DATE '2020-01-01', 'Outros débitos', 'D', 'S',
    '11222333000181');
INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, dta_ajuste,
    cod_ajuste_ipi, vlr_ajuste, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', DATE '2024-02-10', '001', 7.77, '11222333000181');
