-- GIA test data: taxpayer 11222333000181 with its head office in São Paulo and a second
-- establishment (11222333000262) whose periods are all open. March 2024 of the head office is
-- computed with its ICMS ledger and no ICMS-ST row; April 2024 is computed with no ledger row.
-- March holds an intra-state exit (5102) and interstate exits (6102) to Minas Gerais, Rio de
-- Janeiro and Manaus (a free-trade-zone municipality), two adjustments with legal bases and an
-- invoice with an export registration. GIA codes of the states and of Manaus are set here.
-- Loaded whole in one transaction.
SELECT pg_advisory_xact_lock(7879);

UPDATE tab_fuf SET cod_fuf_gia = CASE cod_fuf WHEN 'SP' THEN '26' WHEN 'MG' THEN '14'
    WHEN 'RJ' THEN '22' WHEN 'AM' THEN '04' END
 WHERE cod_fuf IN ('SP', 'MG', 'RJ', 'AM');
UPDATE tab_fmunicipio SET cod_fmunicipio_gia = '00255' WHERE cod_fmunicipio = 1302603;

DELETE FROM tab_fescrita_fiscal WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_mov_ajuste_icms WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_ajuste_icms WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_ficms_st_apur WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_ficms_apur WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_fdocto_fiscal WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_fparticipante WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '11222333000181';
DELETE FROM tab_fcontribuinte WHERE cod_fcontribuinte = '11222333000181';

INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cod_fuf, cnpj_licenca) VALUES
    ('11222333000181', 'Distribuidora Paulista', 'SP', '11222333000181');

INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, nom_estabelecimento,
    cod_fuf, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca) VALUES
    ('11222333000181', '11222333000181', 'Distribuidora Paulista Matriz', 'SP', '11004249011',
     3550308, '11222333000181'),
    ('11222333000181', '11222333000262', 'Distribuidora Paulista Filial', 'SP', '110042490222',
     3550308, '11222333000181');

INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante,
    cod_fmunicipio, cnpj_licenca) VALUES
    ('11222333000181', '33444555000166', 'Cliente SP', 3550308, '11222333000181'),
    ('11222333000181', '44555666000177', 'Cliente MG', 3106200, '11222333000181'),
    ('11222333000181', '55666777000188', 'Cliente RJ', 3304557, '11222333000181'),
    ('11222333000181', '66777888000199', 'Cliente Manaus', 1302603, '11222333000181');

INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, flg_emitente, cod_fparticipante, cod_fmodelo, cod_fsituacao, num_serie,
    num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, cod_fsistema,
    chv_escrita, reg_exportacao, flg_docto_extemporaneo, cnpj_licenca) VALUES
    ('11222333000181', '11222333000181', 1, '3', '0', '33444555000166', '55', '00', '1', 1,
     DATE '2024-03-04', DATE '2024-03-04', 100.00, 'LEDRAVON01', 1, NULL, 'N', '11222333000181'),
    ('11222333000181', '11222333000181', 2, '3', '0', '44555666000177', '55', '00', '1', 2,
     DATE '2024-03-05', DATE '2024-03-05', 200.00, 'LEDRAVON01', 1, NULL, 'N', '11222333000181'),
    ('11222333000181', '11222333000181', 3, '3', '0', '55666777000188', '55', '00', '1', 3,
     DATE '2024-03-06', DATE '2024-03-06', 300.00, 'LEDRAVON01', 1, '240012345678901', 'N',
     '11222333000181'),
    ('11222333000181', '11222333000181', 4, '3', '0', '66777888000199', '55', '00', '1', 4,
     DATE '2024-03-07', DATE '2024-03-07', 407.50, 'LEDRAVON01', 1, NULL, 'N', '11222333000181'),
    -- A cancelled exit counts nowhere.
    ('11222333000181', '11222333000181', 5, '3', '0', '44555666000177', '55', '02', '1', 5,
     DATE '2024-03-08', DATE '2024-03-08', 999.00, 'LEDRAVON01', 1, NULL, 'N', '11222333000181');

INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item,
    qtd_item, vlr_item, cod_fcst_icms, cod_fcfop, vlr_base_calc_icms, alq_icms, vlr_icms,
    vlr_icms_st, vlr_icms_outros, vlr_icms_isentos, vlr_ipi) VALUES
    ('11222333000181', '11222333000181', 1, '3', '33444555000166', 'LEDRAVON01', 1, 1, 1, 100.00,
     '000', 5102, 100.00, 18, 18.00, 0, 0, 0, 0),
    ('11222333000181', '11222333000181', 2, '3', '44555666000177', 'LEDRAVON01', 1, 1, 1, 200.00,
     '000', 6102, 200.00, 12, 24.00, 0, 0, 0, 0),
    ('11222333000181', '11222333000181', 3, '3', '55666777000188', 'LEDRAVON01', 1, 1, 1, 300.00,
     '000', 6102, 300.00, 12, 36.00, 0, 0, 0, 0),
    ('11222333000181', '11222333000181', 4, '3', '66777888000199', 'LEDRAVON01', 1, 1, 1, 400.00,
     '000', 6102, 400.00, 12, 48.00, 0, 0, 0, 7.50),
    ('11222333000181', '11222333000181', 5, '3', '44555666000177', 'LEDRAVON01', 1, 1, 1, 999.00,
     '000', 6102, 999.00, 12, 119.88, 0, 0, 0, 0);

INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita,
    dta_fim_escrita, vlr_sld_credor_ant, cnpj_licenca) VALUES
    ('11222333000181', '11222333000181', DATE '2024-03-01', DATE '2024-03-31', 123.45,
     '11222333000181');

INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, des_ajuste_icms,
    des_dispositivo_legal, flg_apuracao, cod_flegal, cnpj_licenca) VALUES
    ('11222333000181', 'SP020799', DATE '2020-01-01', 'Outros créditos “especiais” …',
     'Art. 1º do RICMS', '0', '002.99', '11222333000181'),
    ('11222333000181', 'SP020701', DATE '2020-01-01', 'Crédito de ativo', 'Art. 2º', '0',
     '002.01', '11222333000181'),
    ('11222333000181', 'SP029999', DATE '2020-01-01', 'Sem subitem', NULL, '0', NULL,
     '11222333000181');

INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste,
    cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES
    ('11222333000181', '11222333000181', DATE '2024-03-10', 'SP020799', 10.00, '11222333000181'),
    ('11222333000181', '11222333000181', DATE '2024-03-11', 'SP020799', 5.25, '11222333000181'),
    ('11222333000181', '11222333000181', DATE '2024-03-12', 'SP020701', 7.50, '11222333000181'),
    ('11222333000181', '11222333000181', DATE '2024-03-13', 'SP029999', 1.00, '11222333000181');

INSERT INTO tab_fescrita_fiscal (cnpj_licenca, cod_fcontribuinte, cod_festabelecimento,
    num_fescrita_fiscal, flg_livro_fiscal, dta_ini_escrita, dta_fim_escrita, flg_status_escrita,
    dta_status_escrita, cod_usuario, flg_ocorrencia_escrita) VALUES
    ('11222333000181', '11222333000181', '11222333000181', nextval('seq_fescrita_fiscal'), 'F',
     DATE '2024-03-01', DATE '2024-03-31', 'X', clock_timestamp(), 1, 'V'),
    ('11222333000181', '11222333000181', '11222333000181', nextval('seq_fescrita_fiscal'), 'F',
     DATE '2024-04-01', DATE '2024-04-30', 'X', clock_timestamp(), 1, 'V');
