-- A non-cumulative taxpayer with one establishment, a supplier and a client, the credit types
-- of the purchases and the contribution codes of CST 1: code 1 under regimes "1" and "3", 51
-- under "2".
INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, flg_inc_trib, cnpj_licenca)
VALUES ('11222333000181', 'Contribuinte A', '1', '11222333000181') ON CONFLICT DO NOTHING;
UPDATE tab_fcontribuinte SET flg_inc_trib = '1' WHERE cod_fcontribuinte = '11222333000181';
INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, nom_estabelecimento,
    cod_fuf, num_ie_estabelecimento, cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', '11222333000181', 'Matriz', 'SP', '110042490114', 3550308,
    '11222333000181') ON CONFLICT DO NOTHING;
INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante,
    cod_fmunicipio, cnpj_licenca)
VALUES ('11222333000181', 'PF', 'Fornecedor', 3550308, '11222333000181'),
       ('11222333000181', 'PC', 'Cliente', 3550308, '11222333000181') ON CONFLICT DO NOTHING;
INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca)
VALUES ('11222333000181', 'UN', 'Unidade', '11222333000181') ON CONFLICT DO NOTHING;
INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto,
    cod_ftipo_ativ_item, cnpj_licenca)
VALUES ('11222333000181', '1001', 'Parafuso', 'UN', 0, '11222333000181') ON CONFLICT DO NOTHING;
INSERT INTO tab_ftipi (cod_fncm, cod_ftipi, des_ncm)
VALUES ('73181500', 0, 'Parafusos') ON CONFLICT DO NOTHING;
INSERT INTO tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito)
VALUES (101, 'Alíquota Básica - Mercado Interno'), (102, 'Alíquotas Diferenciadas'),
       (103, 'Alíquota por Unidade de Produto') ON CONFLICT DO NOTHING;
INSERT INTO tab_fnat_cont_rec (cod_fnat_cont_rec, des_nat_cont_rec, cod_finc_trib,
    cod_fcst_contrib, flg_find_apur)
VALUES (1, 'Contribuição não-cumulativa apurada a alíquota básica', '1', 1, 'C'),
       (1, 'Contribuição não-cumulativa apurada a alíquota básica', '3', 1, 'C'),
       (51, 'Contribuição cumulativa apurada a alíquota básica', '2', 1, 'C')
ON CONFLICT DO NOTHING;
