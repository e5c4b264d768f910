-- The official layout versions of both EFD files (table 3.1.1 of each practical guide):
-- "II" EFD ICMS/IPI 002 to 020, "PC" EFD Contribuições 001 to 006, with the validity each
-- table gives (no end where the table states none). Shared by every tenant, like the table.
-- A row already keyed by hand keeps its values.
INSERT INTO tab_fversao (cod_farquivo, cod_fversao, num_versao, des_layout, dta_ini, dta_fim)
VALUES
    ('II', '002', 2, 'Leiaute 1.01', DATE '2009-01-01', DATE '2009-12-31'),
    ('II', '003', 3, 'Leiaute 1.02', DATE '2010-01-01', DATE '2010-12-31'),
    ('II', '004', 4, 'Leiaute 1.03', DATE '2011-01-01', DATE '2011-12-31'),
    ('II', '005', 5, 'Leiaute 1.04', DATE '2012-01-01', DATE '2012-06-30'),
    ('II', '006', 6, 'Leiaute 1.05', DATE '2012-07-01', DATE '2012-12-31'),
    ('II', '007', 7, 'Leiaute 1.06', DATE '2013-01-01', DATE '2013-12-31'),
    ('II', '008', 8, 'Leiaute 1.07', DATE '2014-01-01', DATE '2014-12-31'),
    ('II', '009', 9, 'Leiaute 1.08', DATE '2015-01-01', DATE '2015-12-31'),
    ('II', '010', 10, 'Leiaute 1.09', DATE '2016-01-01', DATE '2016-12-31'),
    ('II', '011', 11, 'Leiaute 1.10', DATE '2017-01-01', DATE '2017-12-31'),
    ('II', '012', 12, 'Leiaute 1.11', DATE '2018-01-01', DATE '2018-12-31'),
    ('II', '013', 13, 'Leiaute 1.12', DATE '2019-01-01', DATE '2019-12-31'),
    ('II', '014', 14, 'Leiaute 1.13', DATE '2020-01-01', DATE '2020-12-31'),
    ('II', '015', 15, 'Leiaute 1.14', DATE '2021-01-01', DATE '2021-12-31'),
    ('II', '016', 16, 'Leiaute 1.15', DATE '2022-01-01', DATE '2022-12-31'),
    ('II', '017', 17, 'Leiaute 1.16', DATE '2023-01-01', DATE '2023-12-31'),
    ('II', '018', 18, 'Leiaute 1.17', DATE '2024-01-01', DATE '2024-12-31'),
    ('II', '019', 19, 'Leiaute 1.18', DATE '2025-01-01', DATE '2025-12-31'),
    ('II', '020', 20, 'Leiaute 1.19', DATE '2026-01-01', NULL),
    ('PC', '001', 1, 'Leiaute 1.00', DATE '2011-04-01', NULL),
    ('PC', '002', 2, 'Leiaute 1.01 / 2.00', DATE '2011-04-01', DATE '2012-06-30'),
    ('PC', '003', 3, 'Leiaute 2.01A', DATE '2012-07-01', DATE '2018-05-31'),
    ('PC', '004', 4, 'Leiaute 3.0.0', DATE '2018-06-01', DATE '2018-12-31'),
    ('PC', '005', 5, 'Leiaute 3.1.0', DATE '2019-01-01', DATE '2019-12-31'),
    ('PC', '006', 6, 'Leiaute 3.2.0', DATE '2020-01-01', NULL)
ON CONFLICT (cod_farquivo, cod_fversao) DO NOTHING;
