-- SINTEGRA test data: taxpayer 47111222000190 with its head office in São Paulo, its
-- accountants, participants, products, an ECF unit, invoices, Z reductions, coupon movements and
-- inventory of January to April 2024. Two more taxpayers: 47111222000270 without accountant and
-- 47111222000351 whose establishment names an unregistered municipality.
-- Loaded whole in one transaction (the suites of one test program may load it at once).
SELECT pg_advisory_xact_lock(7878);

DELETE FROM tab_finventario WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_freducaoz_old WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fecf WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fdocto_fiscal WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fproduto WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fparticipante WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fcontabilista WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte LIKE '471112220%';
DELETE FROM tab_fcontribuinte WHERE cod_fcontribuinte LIKE '471112220%';

INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cod_fuf, cnpj_licenca) VALUES
    ('47111222000190', 'Comercial Aurora', 'SP', '47111222000190'),
    ('47111222000270', 'Sem Contabilista', 'SP', '47111222000190'),
    ('47111222000351', 'Sem Municipio', 'SP', '47111222000190');

-- The third establishment names a municipality that is not registered: a row stored before the
-- municipality key existed, which the key does not re-check.
ALTER TABLE tab_festabelecimento DROP CONSTRAINT FK_FESTABELECIMENTO_3;
INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, nom_estabelecimento,
    cod_fuf, num_ie_estabelecimento, cod_fmunicipio, end_logr_estabelecimento,
    end_num_estabelecimento, end_compl_estabelecimento, end_bairro_estabelecimento, end_cep,
    end_contato, end_fone, end_fax, cnpj_licenca) VALUES
    ('47111222000190', '47111222000190', 'Comercial “Aurora” – Matriz Paulista Ltda EPP',
     'SP', '110042490114', 3550308, 'Avenida Paulista', '1000', 'Conjunto 12', 'Bela Vista',
     '01310100', NULL, '11987654321', '1132145678', '47111222000190'),
    ('47111222000270', '47111222000270', 'Sem Contabilista', 'SP', '110042490115', 3550308,
     'Rua A', '1', NULL, 'Centro', '01001000', 'Maria', '1130001000', NULL, '47111222000190'),
    ('47111222000351', '47111222000351', 'Sem Municipio', 'SP', '110042490116', 9900000,
     'Rua B', '2', NULL, 'Centro', '01001000', 'Joana', '1130002000', NULL, '47111222000190');
ALTER TABLE tab_festabelecimento ADD CONSTRAINT FK_FESTABELECIMENTO_3 FOREIGN KEY (cod_fmunicipio)
    REFERENCES tab_fmunicipio (cod_fmunicipio) NOT VALID;

-- Two accountants start the same latest day: the lowest key is taken.
INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, nom_contabilista,
    num_fax_contabilista, dat_ini_contabilista, cnpj_licenca) VALUES
    ('47111222000190', '11111111111', 'Antigo', '1100000000', DATE '2015-01-01', '47111222000190'),
    ('47111222000190', '22222222222', 'Atual A', '1133334444', DATE '2020-01-01', '47111222000190'),
    ('47111222000190', '33333333333', 'Atual B', '1199998888', DATE '2020-01-01', '47111222000190');

INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante,
    num_ie_participante, cod_fmunicipio, cnpj_licenca) VALUES
    ('47111222000190', '22333444000155', 'Cliente Rio', '123456789', 3304557, '47111222000190'),
    ('47111222000190', '33444555000166', 'Fornecedor SP', NULL, 3550308, '47111222000190');

INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto,
    cod_ftipo_ativ_item, cod_fncm, alq_icms, alq_ipi, cnpj_licenca) VALUES
    ('47111222000190', 'P001', 'Produto um', NULL, 0, NULL, 18, 5, '47111222000190'),
    ('47111222000190', 'P002', 'Produto dois', NULL, 0, NULL, 7, 0, '47111222000190'),
    ('47111222000190', 'P003', 'Produto três', NULL, 0, NULL, 0, 0, '47111222000190'),
    ('47111222000190', 'P004', 'Produto quatro, só no cupom', NULL, 0, NULL, 18, 0,
     '47111222000190'),
    ('47111222000190', 'P009', 'Produto parado', NULL, 0, NULL, 18, 0, '47111222000190');

-- Invoices. Direction 3 is placed by the issue date, direction 2 by the entry date.
INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, flg_emitente, cod_fparticipante, cod_fmodelo, cod_fsituacao, num_serie,
    num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cod_fsistema, chv_escrita,
    cod_fmunicipio_part, cnpj_licenca) VALUES
    -- January: an own exit of three items, a third-party entry and a complementary document.
    ('47111222000190', '47111222000190', 1, '3', '0', '22333444000155', '55', '00', '1',
     1234567, DATE '2024-01-10', DATE '2024-01-10', 'LEDRAVON01', 1, 3304557, '47111222000190'),
    ('47111222000190', '47111222000190', 2, '2', '1', '33444555000166', '55', '00', '0',
     15, DATE '2024-01-05', DATE '2024-01-12', 'LEDRAVON01', 1, 3550308, '47111222000190'),
    ('47111222000190', '47111222000190', 3, '3', '0', '22333444000155', '55', '06', '1',
     16, DATE '2024-01-20', DATE '2024-01-20', 'LEDRAVON01', 1, 3304557, '47111222000190'),
    -- February and March: one exit each.
    ('47111222000190', '47111222000190', 4, '3', '0', '22333444000155', '55', '00', '1',
     20, DATE '2024-02-10', DATE '2024-02-10', 'LEDRAVON01', 1, 3304557, '47111222000190'),
    ('47111222000190', '47111222000190', 5, '3', '0', '22333444000155', '55', '00', '1',
     21, DATE '2024-03-10', DATE '2024-03-10', 'LEDRAVON01', 1, 3304557, '47111222000190'),
    -- April: only two cancelled invoices of own issue.
    ('47111222000190', '47111222000190', 6, '3', '0', '22333444000155', '55', '02', '1',
     100, DATE '2024-04-03', DATE '2024-04-03', 'LEDRAVON01', 1, 3304557, '47111222000190'),
    ('47111222000190', '47111222000190', 7, '3', '0', '22333444000155', '55', '02', '1',
     101, DATE '2024-04-04', DATE '2024-04-04', 'LEDRAVON01', 1, 3304557, '47111222000190');

INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal,
    flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item,
    cod_fproduto, cod_ftipo_ativ_item, qtd_item, vlr_item, vlr_desconto, cod_fcst_icms,
    cod_fcfop, vlr_base_calc_icms, alq_icms, vlr_icms, vlr_base_calc_icms_st, vlr_icms_outros,
    vlr_icms_isentos, vlr_ipi) VALUES
    ('47111222000190', '47111222000190', 1, '3', '22333444000155', 'LEDRAVON01', 1, 1, 'P001', 0,
     1.5, 100.00, 0, '000', 5102, 100.00, 18, 18.00, 0, 0, 0, 5.00),
    ('47111222000190', '47111222000190', 1, '3', '22333444000155', 'LEDRAVON01', 1, 2, 'P002', 0,
     2, 50.00, 1.00, '000', 5102, 50.00, 7, 3.50, 0, 0, 0, 0),
    ('47111222000190', '47111222000190', 1, '3', '22333444000155', 'LEDRAVON01', 1, 3, 'P001', 0,
     1, 10.00, 0, '000', 5102, 10.00, 18, 1.80, 0, 0, 0, 0),
    ('47111222000190', '47111222000190', 2, '2', '33444555000166', 'LEDRAVON01', 1, 1, 'P002', 0,
     10, 200.00, 0, '000', 1102, 200.00, 7, 14.00, 0, 0, 0, 0),
    ('47111222000190', '47111222000190', 3, '3', '22333444000155', 'LEDRAVON01', 1, 1, 'P001', 0,
     1, 1.00, 0, '000', 5102, 1.00, 18, 0.18, 0, 0, 0, 0),
    ('47111222000190', '47111222000190', 4, '3', '22333444000155', 'LEDRAVON01', 1, 1, 'P001', 0,
     1, 30.00, 0, '000', 5102, 30.00, 18, 5.40, 0, 0, 0, 0),
    ('47111222000190', '47111222000190', 5, '3', '22333444000155', 'LEDRAVON01', 1, 1, 'P001', 0,
     1, 40.00, 0, '000', 5102, 40.00, 18, 7.20, 0, 0, 0, 0);

INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro,
    cod_fmodelo, num_fab_ecf, flg_ativo, cnpj_licenca) VALUES
    ('47111222000190', '47111222000190', 1, DATE '2023-01-01', '2D', 'BE0123456789', 'S',
     '47111222000190');

-- 15 January: coupons at 18 % and 7 %, an item "F" and a cancelled total of 5.00 without a
-- cancelled coupon row. 20 January: a cancelled total of 3.00 and no coupon. 10 February: one
-- coupon.
INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_reducaoz,
    num_cro, num_crz, num_coo_ini, num_coo_fin, vlr_gt_fin, vlr_bruto, vlr_cancelado,
    cnpj_licenca) VALUES
    ('47111222000190', '47111222000190', 1, DATE '2024-01-15', 2, 310, 1001, 1010, 150000.00,
     65.00, 5.00, '47111222000190'),
    ('47111222000190', '47111222000190', 1, DATE '2024-01-20', 2, 311, 1011, 1012, 150000.00,
     0, 3.00, '47111222000190'),
    ('47111222000190', '47111222000190', 1, DATE '2024-02-10', 2, 312, 1013, 1014, 150020.00,
     20.00, 0, '47111222000190');

INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, dta_movto_ecf,
    nr_seq_oper, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, qtd_item, vlr_item,
    qtd_cancelado, qtd_item_canc, alq_icms, vlr_icms, flg_ind_trib, cnpj_licenca) VALUES
    ('47111222000190', '47111222000190', 1, DATE '2024-01-15', '101', 9000001, 'P001', 0, 2,
     30.00, 0, 0, 18, 5.40, 'T', '47111222000190'),
    ('47111222000190', '47111222000190', 1, DATE '2024-01-15', '101', 9000002, 'P002', 0, 1,
     20.00, 0, 0, 7, 1.40, 'T', '47111222000190'),
    ('47111222000190', '47111222000190', 1, DATE '2024-01-15', '102', 9000003, 'P003', 0, 3,
     10.00, 0, 0, 0, 0, 'F', '47111222000190'),
    -- Its cancelled quantity was never filled: it counts as none.
    ('47111222000190', '47111222000190', 1, DATE '2024-01-15', '102', 9000004, 'P004', 0, 1,
     5.00, 0, NULL, 0, 0, 'F', '47111222000190'),
    ('47111222000190', '47111222000190', 1, DATE '2024-02-10', '201', 9000005, 'P001', 0, 1,
     20.00, 0, 0, 18, 3.60, 'T', '47111222000190');

-- Inventory at the end of January: a product moved in the month and one that was not.
INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto,
    cod_ftipo_ativ_item, dt_inv, qtd_und_inv, vl_item, ind_prop, mot_inv, cnpj_licenca) VALUES
    ('47111222000190', '47111222000190', 'P001', 0, DATE '2024-01-31', 1.5, 150.00, '0', '01',
     '47111222000190'),
    ('47111222000190', '47111222000190', 'P009', 0, DATE '2024-01-31', 4, 40.00, '0', '01',
     '47111222000190');
