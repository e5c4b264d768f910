// Block C over the fiscal documents of one establishment in June and July 2012: the payment
// indicator around its change of meaning, cancelled NF-e, referenced processes and
// observations by variant, own NF-e items, a note tied to its invoice and an NFC-e gathered
// from coupon items with one partly cancelled item.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"
#include "U_VorstalException.h"

namespace {

const QString kC1Contrib = QStringLiteral("31111111000191");
const QString kC1Outro = QStringLiteral("32222222000191");
const QString kC1Part = QStringLiteral("33333333000191");
const QString kC1Chave = QStringLiteral("35120631111111000191650010000001231000000015");
const QDate kC1Ini(2012, 6, 1);
const QDate kC1Fim(2012, 7, 31);

QString C1Fixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1'), ('%2', 'Outro', '%2');"
               // The other taxpayer registers an establishment under the same code.
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_escri, cnpj_licenca) VALUES ('%1', '%1', '0', '%1'), ('%2', '%1', '1', "
               "'%2');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%3', 'Cliente', '%1'), ('%2', "
               "'%3', 'Cliente', '%2');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', '1001', 'Parafuso', "
               "'UN', 0, '%1');"
               // 1: own NF-e paid in instalments on 30/06, linked to invoice DP-0001;
               // 2: the same on 01/07; 3: cancelled with its key; 4: cancelled with a short
               // key; 5: the other taxpayer's document under the same establishment code.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, chv_nfe, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, flg_pagto, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cod_fatura_nf, cod_sistema_fatura, chv_escrita_fatura, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%3', 'LEDRAVON01', 201206, '0', '55', '00', 11, null, "
               "'2012-06-30', '2012-06-30', '2', 100, 'N', 'DP-0001', 'LEDRAVON01', 201206, '%1'),"
               "('%1', '%1', 2, '3', '%3', 'LEDRAVON01', 201207, '0', '55', '00', 12, null, "
               "'2012-07-01', '2012-07-01', '2', 50, 'N', null, null, null, '%1'),"
               "('%1', '%1', 3, '3', '%3', 'LEDRAVON01', 201207, '0', '55', '02', 13, "
               "'35120731111111000191550010000000131000000013', '2012-07-02', '2012-07-02', "
               "'0', 70, 'N', null, null, null, '%1'),"
               "('%1', '%1', 4, '3', '%3', 'LEDRAVON01', 201207, '0', '55', '02', 14, "
               "'3512073111', '2012-07-03', '2012-07-03', '0', 80, 'N', null, null, null, '%1'),"
               "('%2', '%1', 1, '3', '%3', 'LEDRAVON01', 201206, '0', '55', '00', 11, null, "
               "'2012-06-30', '2012-06-30', '0', 10, 'N', null, null, null, '%2');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, cod_fcfop, "
               "qtd_item, vlr_item, cnpj_licenca) VALUES ('%1', '%1', 1, '3', '%3', "
               "'LEDRAVON01', 201206, 1, '1001', 0, 'UN', 5102, 1, 100, '%1');"
               // Process 1 serves EFD ICMS/IPI only, 2 EFD Contribuições only.
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "num_processo_ref, flg_ind_orig_proc, flg_ind_aplic_efd, cnpj_licenca) VALUES "
               "(1, '%1', 'PROC-II', '1', '2', '%1'), (2, '%1', 'PROC-PC', '1', '1', '%1');"
               "INSERT INTO tab_fdocto_fiscal_proc_ref (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "idt_processo_ref, cnpj_licenca) VALUES ('%1', '%1', 1, '3', '%3', 'LEDRAVON01', "
               "201206, 1, '%1'), ('%1', '%1', 2, '3', '%3', 'LEDRAVON01', 201207, 1, '%1'), "
               "('%1', '%1', 2, '3', '%3', 'LEDRAVON01', 201207, 2, '%1');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 7, "
               "'2000-01-01', 'Obs', '%1');"
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ('%1', '%1', 1, '3', '%3', "
               "'LEDRAVON01', 201206, '1001', 0, 'SP010001', 0, '7', '%1');"
               // The invoice's instalments are stored last-first.
               "INSERT INTO tab_fatura_nf (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fatura_nf, des_fatura_nf, flg_ind_emitente, "
               "flg_ind_titulo, num_parcelas, vlr_total_parcelas, cod_fsistema, chv_escrita, "
               "cnpj_licenca) VALUES ('%1', '%1', '%3', 'DP-0001', 'Duplicata', '0', '00', 2, "
               "100, 'LEDRAVON01', 201206, '%1');"
               "INSERT INTO tab_fatura_nf_parcela (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita, num_parcela, "
               "dta_vencimento, vlr_parcela, cnpj_licenca) VALUES ('%1', '%1', '%3', 'DP-0001', "
               "'LEDRAVON01', 201206, 2, '2012-08-30', 40, '%1'), ('%1', '%1', '%3', 'DP-0001', "
               "'LEDRAVON01', 201206, 1, '2012-07-30', 60, '%1');"
               // NFC-e unit 7 and one coupon: 10.00 sold, 5.00 of which 2.00 cancelled.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 7, "
               "'2012-01-01', '65', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, chv_cfe, cod_fproduto, "
               "cod_ftipo_ativ_item, und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, vlr_icms, "
               "cod_fcfop, cod_fcst_pis, cod_fcst_cofins, alq_pis, alq_cofins, cod_fsistema, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 7, '2012-06-15', 1, '000123', '%4', '1001', 0, 'UN', 1, 10, 0, 1.8, "
               "5102, 1, 1, 1.65, 7.6, 'LEDRAVON01', '%1'),"
               "('%1', '%1', 7, '2012-06-15', 2, '000123', '%4', '1001', 0, 'UN', 1, 5, 2, 0.54, "
               "5102, 1, 1, 1.65, 7.6, 'LEDRAVON01', '%1');")
        .arg(kC1Contrib, kC1Outro, kC1Part, kC1Chave);
}

class EfdBlocoC100 : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(C1Fixture()); }

    void SetUp() override { Entrar(kC1Contrib, kC1Contrib); }

    QStringList Linhas(const QString& sql, const QStringList& colunas) {
        QStringList linhas = LinhasDaConsulta(sql, colunas);
        linhas.sort();
        return linhas;
    }

    QStringList C100(TTipoProcessamentoSPED tipo, const QStringList& colunas) {
        return Linhas(TBlocoSPED::SQLRegistroC100(kC1Contrib, kC1Contrib, kC1Ini, kC1Fim,
                                                  QStringLiteral("006"), bdPostgreSQL, tipo, false),
                      colunas);
    }

    QStringList Filho(TTipoProcessamentoSPED tipo, int registro, const QString& docto,
                      const QStringList& colunas) {
        using Construtor = QString (*)(const QString&, const QString&, const QString&,
                                       const QString&, const QString&, const QDate&, const QDate&,
                                       const QString&, TTipoBD, TTipoProcessamentoSPED);
        const Construtor c = registro == 111   ? &TBlocoSPED::SQLRegistroC111
                             : registro == 110 ? &TBlocoSPED::SQLRegistroC110
                                               : &TBlocoSPED::SQLRegistroC170;
        return Linhas(c(kC1Contrib, kC1Contrib, kC1Part, docto, QStringLiteral("1"), kC1Ini, kC1Fim,
                        QStringLiteral("006"), bdPostgreSQL, tipo),
                      colunas);
    }
};

}  // namespace

TEST_F(EfdBlocoC100, EstabelecimentoSomenteDoContribuinte) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC010(kC1Contrib, kC1Ini, kC1Fim, QStringLiteral("006"),
                                                 bdPostgreSQL, tpsIcmsIpi),
                     {QStringLiteral("CNPJ"), QStringLiteral("IND_ESCRI")}),
              QStringList{kC1Contrib + QStringLiteral("|0")});
}

TEST_F(EfdBlocoC100, DocumentosDosTresConjuntos) {
    const QStringList cols = {QStringLiteral("COD_DOC"),  QStringLiteral("COD_SIT"),
                              QStringLiteral("COD_PART"), QStringLiteral("SER"),
                              QStringLiteral("NUM_DOC"),  QStringLiteral("CHV_NFE"),
                              QStringLiteral("DT_DOC"),   QStringLiteral("VL_DOC"),
                              QStringLiteral("IND_PGTO"), QStringLiteral("VL_MERC")};
    // The 2 of 30/06/2012 predates the instalment code and becomes 9; from 01/07 it stays.
    // The cancelled NF-e keeps only its key; the short key is not listed. The coupon gives one
    // row for its whole items and one for the partly cancelled item, under one key.
    EXPECT_EQ(Texto(C100(tpsIcmsIpi, cols)),
              Texto(QStringList{
                  QStringLiteral("000123|00||001|123|%1|15062012|10|0|10").arg(kC1Chave),
                  QStringLiteral("000123|02||001|123|%1|15062012|3|0|3").arg(kC1Chave),
                  QStringLiteral("1|00|%1||11||30062012|100|9|").arg(kC1Part),
                  QStringLiteral("2|00|%1||12||01072012|50|2|").arg(kC1Part),
                  QStringLiteral("3|02|||13|35120731111111000191550010000000131000000013||||")}));
}

TEST_F(EfdBlocoC100, ProcessosEObservacoesPorVariante) {
    const QStringList cols = {QStringLiteral("COD_DOC"), QStringLiteral("QTD_PROC_REF"),
                              QStringLiteral("QTD_OBS_AJ")};
    const QStringList doctos = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    auto notas = [&](TTipoProcessamentoSPED tipo) {
        QStringList r;
        for (const QString& l : C100(tipo, cols))
            if (doctos.contains(l.section(QLatin1Char('|'), 0, 0)))
                r << l;
        return r;
    };
    // Document 1's only process serves EFD ICMS/IPI: none in PC; observations never in PC.
    EXPECT_EQ(notas(tpsPisCofins), (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|1|0"),
                                                QStringLiteral("3|0|0")}));
    EXPECT_EQ(notas(tpsIcmsIpi), (QStringList{QStringLiteral("1|1|1"), QStringLiteral("2|1|0"),
                                              QStringLiteral("3|0|0")}));
    // A document with one applicable process lists all of its processes.
    EXPECT_EQ(Filho(tpsPisCofins, 111, QStringLiteral("2"), {QStringLiteral("NUM_PROC")}),
              (QStringList{QStringLiteral("PROC-II"), QStringLiteral("PROC-PC")}));
}

TEST_F(EfdBlocoC100, ItemDeNFePropriaSomenteEmPC) {
    const QStringList cols = {QStringLiteral("NUM_ITEM"), QStringLiteral("COD_ITEM"),
                              QStringLiteral("CFOP"), QStringLiteral("VL_ITEM")};
    EXPECT_EQ(Filho(tpsPisCofins, 170, QStringLiteral("1"), cols),
              QStringList{QStringLiteral("1|001001|5102|100")});
    EXPECT_TRUE(Filho(tpsIcmsIpi, 170, QStringLiteral("1"), cols).isEmpty());
    EXPECT_EQ(Filho(tpsContimatic, 170, QStringLiteral("1"), cols).size(), 1);
    // The document number enters the text as a number only.
    EXPECT_THROW(Filho(tpsPisCofins, 170, QStringLiteral("1 or 1=1"), cols), EVorstalAlert);
}

// A Simples Nacional item keeps origin and CSOSN whole in its own column; the three characters
// of CST_ICMS carry its CSOSN, and a CST item's code stays as stored.
TEST_F(EfdBlocoC100, CstIcmsDoItemComCsosn) {
    const struct {
        const char* Cst;
        const char* Csosn;
        const char* Esperado;
    } casos[] = {{"'020'", "null", "020"}, {"null", "'0101'", "101"}, {"null", "'2202'", "202"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Esperado);
        TesteBanco::Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms = %1, "
                                            "cod_fcsosn = %2 WHERE cod_fcontribuinte = '%3'")
                                 .arg(QLatin1String(c.Cst), QLatin1String(c.Csosn), kC1Contrib));
        EXPECT_EQ(Filho(tpsPisCofins, 170, QStringLiteral("1"), {QStringLiteral("CST_ICMS")}),
                  QStringList{QLatin1String(c.Esperado)});
        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC190(
                             kC1Contrib, kC1Contrib, kC1Part, QStringLiteral("1"),
                             TTipoIndOperSet{tdfNFSaida}, kC1Ini, kC1Fim, QStringLiteral("006"),
                             bdPostgreSQL, tpsIcmsIpi, tsnNao),
                         {QStringLiteral("CST_ICMS")}),
                  QStringList{QLatin1String(c.Esperado)});
    }
    TesteBanco::Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms = null, "
                                        "cod_fcsosn = null WHERE cod_fcontribuinte = '%1'")
                             .arg(kC1Contrib));
}

TEST_F(EfdBlocoC100, NotaComFaturaEParcelas) {
    TClientDataSet ds;
    c_->AbrirSQL(
        TBlocoSPED::SQLRegistroC100(kC1Contrib, kC1Contrib, kC1Ini, kC1Fim, QStringLiteral("006"),
                                    bdPostgreSQL, tpsIcmsIpi, false),
        ds);
    QString fatura, sistema;
    int chave = 0;
    int semFatura = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName(QStringLiteral("COD_DOC"))->AsString() == QStringLiteral("1")) {
            fatura = ds.FieldByName(QStringLiteral("COD_FATURA_NF"))->AsString();
            sistema = ds.FieldByName(QStringLiteral("COD_SISTEMA"))->AsString();
            chave = ds.FieldByName(QStringLiteral("CHV_ESCRITA"))->AsInteger();
        } else if (ds.FieldByName(QStringLiteral("COD_FATURA_NF"))->IsNull()) {
            ++semFatura;
        }
    }
    EXPECT_EQ(fatura, QStringLiteral("DP-0001"));
    EXPECT_EQ(semFatura, 4);
    EXPECT_EQ(
        Linhas(TBlocoSPED::SQLRegistroC140(kC1Contrib, kC1Contrib, kC1Part, fatura, sistema,
                                           QStringLiteral("006"), chave, bdPostgreSQL, tpsIcmsIpi),
               {QStringLiteral("NUM_TIT"), QStringLiteral("DESC_TIT"), QStringLiteral("QTD_PARC"),
                QStringLiteral("VL_TIT")}),
        QStringList{QStringLiteral("DP-0001|Duplicata|2|100")});
    TClientDataSet parcelas;
    c_->AbrirSQL(
        TBlocoSPED::SQLRegistroC141(kC1Contrib, kC1Contrib, kC1Part, fatura, sistema,
                                    QStringLiteral("006"), chave, bdPostgreSQL, tpsIcmsIpi),
        parcelas);
    QStringList ordem;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
        ordem << parcelas.FieldByName(QStringLiteral("NUM_PARC"))->AsString() + QLatin1Char('|') +
                     parcelas.FieldByName(QStringLiteral("DT_VCTO"))->AsString();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("1|30072012"), QStringLiteral("2|30082012")}));
}

TEST_F(EfdBlocoC100, ItensDaNFCe) {
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC175(kC1Contrib, kC1Contrib, QStringLiteral("000123"),
                                                 QStringLiteral("006"), kC1Chave,
                                                 QDate(2012, 6, 15), bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("CFOP"), QStringLiteral("VL_OPR"), QStringLiteral("CST_PIS")}),
              QStringList{QStringLiteral("5102|15|1")});
}

// EFD Contribuições has no C100 for the NFC-e gathered from coupons: their consolidation per
// item carries what the coupons sold net of the cancelled part (10,00 + 5,00 - 2,00), for the
// item and for each CST, CFOP and rate of its PIS and COFINS.
TEST_F(EfdBlocoC100, NFCeConsolidadaNaContribuicao) {
    for (const QString& l : C100(tpsPisCofins, {QStringLiteral("COD_MOD")}))
        EXPECT_NE(l, QStringLiteral("65"));
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC180Nfce(kC1Contrib, kC1Contrib, kC1Ini, kC1Fim,
                                                     bdPostgreSQL),
                     {QStringLiteral("COD_MOD"), QStringLiteral("DT_DOC_INI"),
                      QStringLiteral("DT_DOC_FIN"), QStringLiteral("COD_ITEM"),
                      QStringLiteral("VL_TOT_ITEM"), QStringLiteral("PAI_ITEM")}),
              QStringList{QStringLiteral("65|15062012|15062012|001001|13|001001")});
    const QStringList filhos = {QStringLiteral("CFOP"), QStringLiteral("VL_ITEM"),
                                QStringLiteral("PAI_ITEM")};
    for (const QString& sql :
         {TBlocoSPED::SQLRegistroC181NfceLote(kC1Contrib, kC1Contrib, kC1Ini, kC1Fim, bdPostgreSQL),
          TBlocoSPED::SQLRegistroC185NfceLote(kC1Contrib, kC1Contrib, kC1Ini, kC1Fim,
                                              bdPostgreSQL)})
        EXPECT_EQ(Linhas(sql, filhos), QStringList{QStringLiteral("5102|13|001001")});
}
