// Block D over the transport and telecommunication documents of March 2024 of one taxpayer
// with two establishments, one of whose codes another taxpayer registers too.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"
#include "U_VorstalException.h"

namespace {

const QString kDContrib = QStringLiteral("81111111000191");
const QString kDFilial = QStringLiteral("81111111000272");
const QString kDOutro = QStringLiteral("82222222000191");
const QString kDPart = QStringLiteral("33333333000191");
const QDate kDIni(2024, 3, 1);
const QDate kDFim(2024, 3, 31);

// One other document: establishment, number, kind, issuer, model, situation, issue and entry
// dates, information code; then its items, each "CST ICMS, CFOP, rate, value, ICMS, ICMS-ST
// base, ICMS-ST, CST PIS, credit nature, PIS rate, PIS, freight nature".
QString DDoc(const QString& estab, int numero, const QString& tipo, const QString& emissor,
             const QString& modelo, const QString& situacao, const QString& emissao,
             const QString& entrada, int informacao, const QStringList& itens) {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_ind_oper, flg_emitente, cod_fmodelo, cod_fsituacao, "
                      "num_docto_ex, dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, "
                      "cod_informacao_fiscal, cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', "
                      "'LEDRAVON01', 202403, '0', '%6', '%7', '%8', %3, '%9', '%10', 100, %11, "
                      "'%1');")
                      .arg(kDContrib, estab)
                      .arg(numero)
                      .arg(tipo, kDPart, emissor, modelo, situacao, emissao, entrada)
                      .arg(informacao);
    int n = 0;
    for (const QString& item : itens)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, "
                   "cod_fcfop, alq_icms, vlr_item, vlr_icms, vlr_base_calc_icms_st, vlr_icms_st, "
                   "cod_fcst_pis, cod_fnat_bc_cred, alq_pis, vlr_pis, flg_nat_frete, "
                   "cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', 'LEDRAVON01', 202403, %6, "
                   "'S01', 9, %7, '%1');")
                   .arg(kDContrib, estab)
                   .arg(numero)
                   .arg(tipo, kDPart)
                   .arg(++n)
                   .arg(item);
    return sql;
}

// An ICMS adjustment of a document under an observation code.
QString DAjuste(int numero, const QString& tipo, const QString& ajuste, const QString& obs) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_ex_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, cod_observacao_fiscal, "
               "vlr_icms, cnpj_licenca) VALUES ('%1', '%1', %2, '%3', '%4', 'LEDRAVON01', "
               "202403, 'S01', 9, '%5', '%6', 1.5, '%1');")
        .arg(kDContrib)
        .arg(numero)
        .arg(tipo, kDPart, ajuste, obs);
}

QString DFixture() {
    const QString frete = QStringLiteral("6");
    const QString telecom = QStringLiteral("2");
    const QString propria = QStringLiteral("0");
    const QString terceiros = QStringLiteral("1");
    const QString cte = QStringLiteral("57");
    const QString normal = QStringLiteral("00");
    const QString cancelado = QStringLiteral("02");
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Transportadora', '%1'), ('%3', 'Outra', '%3');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1'), ('%1', '%2', '%1'), ('%3', '%1', '%3');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%4', 'Tomador', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'S01', 'Servico', "
               "'UN', 9, '%1');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 7, "
               "'2000-01-01', 'Antiga', '%1'), ('%1', 7, '2020-01-01', 'Sete', '%1'), ('%1', 8, "
               "'2000-01-01', 'Oito', '%1'), ('%1', 9, '2000-01-01', 'Nove', '%1');")
               .arg(kDContrib, kDFilial, kDOutro, kDPart) +
           // 1: own CT-e of March; the second item has no PIS.
           DDoc(kDContrib, 1, frete, propria, cte, normal, QStringLiteral("2024-03-10"),
                QStringLiteral("2024-03-10"), 0,
                {QStringLiteral("'000', 5353, 12, 100, 12, 0, 0, 1, null, 1.65, 1.65, '0'"),
                 QStringLiteral("'000', 5353, 12, 50, 6, 0, 0, 1, null, 1.65, 0, '0'"),
                 QStringLiteral("'040', 5353, 0, 30, 0, 0, 0, 50, 3, 1.65, 0.5, '2'")}) +
           // 2: a CT-e of others issued in February, received in March.
           DDoc(kDContrib, 2, frete, terceiros, cte, normal, QStringLiteral("2024-02-28"),
                QStringLiteral("2024-03-02"), 0,
                {QStringLiteral("'000', 1353, 12, 40, 4.8, 0, 0, 50, null, 1.65, 0.66, '1'")}) +
           // 4: an other document of model 57, cancelled; 5: a cancelled CT-e; 6: a model
           // outside the transport list.
           DDoc(kDContrib, 4, QStringLiteral("0"), propria, cte, cancelado,
                QStringLiteral("2024-03-12"), QStringLiteral("2024-03-12"), 0,
                {QStringLiteral("'000', 5353, 12, 10, 1.2, 0, 0, 1, null, 0, 0, '0'")}) +
           DDoc(kDContrib, 5, frete, propria, cte, cancelado, QStringLiteral("2024-03-15"),
                QStringLiteral("2024-03-15"), 0,
                {QStringLiteral("'000', 6353, 12, 20, 2.4, 0, 0, 1, null, 0, 0, '0'")}) +
           DDoc(kDContrib, 6, frete, propria, QStringLiteral("01"), normal,
                QStringLiteral("2024-03-16"), QStringLiteral("2024-03-16"), 0,
                {QStringLiteral("'000', 5353, 12, 1000, 120, 0, 0, 1, null, 0, 0, '0'")}) +
           // 7: a telecommunication note of others; 8: an own one with information code 5.
           DDoc(kDContrib, 7, telecom, terceiros, QStringLiteral("22"), normal,
                QStringLiteral("2024-03-04"), QStringLiteral("2024-03-05"), 0,
                {QStringLiteral("'020', 1301, 25, 100, 25, 10, 2, 1, null, 1.65, 1.65, null"),
                 QStringLiteral("'000', 1301, 25, 50, 12.5, 5, 1, 6, null, 0, 0, null")}) +
           DDoc(kDContrib, 8, telecom, propria, QStringLiteral("22"), normal,
                QStringLiteral("2024-03-06"), QStringLiteral("2024-03-06"), 5, {}) +
           // 3: the branch's own CT-e issued in March, received in April.
           DDoc(kDFilial, 3, frete, propria, cte, normal, QStringLiteral("2024-03-30"),
                QStringLiteral("2024-04-01"), 0, {}) +
           DAjuste(1, frete, QStringLiteral("SP10090001"), QStringLiteral("7")) +
           DAjuste(1, frete, QStringLiteral("SP10090002"), QStringLiteral("7")) +
           DAjuste(4, QStringLiteral("0"), QStringLiteral("SP10090003"), QStringLiteral("9")) +
           DAjuste(5, frete, QStringLiteral("SP10090004"), QStringLiteral("8"));
}

class EfdBlocoD : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(DFixture()); }

    void SetUp() override { Entrar(kDContrib, kDContrib); }

    // The rows in the query's order, the columns given joined by '|'; a column the query
    // lacks reads "<sem>".
    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas, QStringLiteral("<sem>")));
    }

    std::string D190(const QString& docto, TTipoIndicadorEmitente emissor, TTipoSimNao apuracao) {
        return Linhas(
            TBlocoSPED::SQLRegistroD190(kDContrib, kDContrib, docto.isEmpty() ? QString() : kDPart,
                                        docto, QString(), kDIni, kDFim, emissor, QString(),
                                        bdPostgreSQL, tpsIcmsIpi, apuracao),
            {QStringLiteral("cod_fdocto_ex"), QStringLiteral("CST_ICMS"), QStringLiteral("CFOP"),
             QStringLiteral("ALIQ_ICMS"), QStringLiteral("VL_OPR"), QStringLiteral("VL_ICMS")});
    }

    std::string D195(const QString& docto, TTipoSimNao apuracao) {
        return Linhas(TBlocoSPED::SQLRegistroD195(kDContrib, kDContrib, kDPart, docto,
                                                  TTipoIndOperSet{}, kDIni, kDFim, QString(),
                                                  bdPostgreSQL, tpsIcmsIpi, apuracao),
                      {QStringLiteral("cod_obs"), QStringLiteral("txt_compl")});
    }

    std::string D197(const QString& docto, const QString& obs, TTipoSimNao apuracao) {
        return Linhas(
            TBlocoSPED::SQLRegistroD197(kDContrib, kDContrib, kDPart, docto, obs, TTipoIndOperSet{},
                                        kDIni, kDFim, QString(), bdPostgreSQL, tpsIcmsIpi,
                                        apuracao),
            {QStringLiteral("COD_AJ"), QStringLiteral("COD_ITEM"), QStringLiteral("VL_ICMS")});
    }
};

}  // namespace

TEST_F(EfdBlocoD, EstabelecimentosEDocumentosDeTransporte) {
    // The branch's own CT-e selects it by its issue date; the code the other taxpayer also
    // registers is listed once.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD010(kDContrib, kDIni, kDFim, QString(), bdPostgreSQL,
                                                 tpsPisCofins),
                     {QStringLiteral("cnpj")}),
              QStringLiteral("%1\n%2").arg(kDContrib, kDFilial).toStdString());
    // D100 takes the entry date whoever issued: the branch's CT-e received in April is out,
    // the February CT-e of others received in March is in; kinds other than 6 never. A document
    // without complementary information (code 0) names none; the cancelled CT-e (5) names no
    // dates.
    const QStringList cols = {QStringLiteral("COD_DOC"),  QStringLiteral("FLG_OPER"),
                              QStringLiteral("ind_emit"), QStringLiteral("dt_doc"),
                              QStringLiteral("dt_a_p"),   QStringLiteral("COD_INF")};
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD100(kDContrib, kDFilial, kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins),
                     cols),
              "");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD100(kDContrib, kDContrib, kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsIcmsIpi),
                     cols),
              "2|6|1|28022024|02032024|\n"
              "1|6|0|10032024|10032024|\n"
              "5|6|0|||\n"
              "6|6|0|16032024|16032024|");
}

TEST_F(EfdBlocoD, PisECofinsDosDocumentos) {
    const QStringList pis = {QStringLiteral("CST_PIS"),  QStringLiteral("NAT_BC_CRED"),
                             QStringLiteral("ALIQ_PIS"), QStringLiteral("VL_ITEM"),
                             QStringLiteral("VL_PIS"),   QStringLiteral("IND_NAT_FRT")};
    // D101 leaves out the item without PIS; D501 keeps it.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD101(kDContrib, kDContrib, kDPart, QStringLiteral("1"),
                                                 QStringLiteral("6"), kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins),
                     pis),
              "1||1,65|100|1,65|0\n50|03|1,65|30|0,5|2");
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD501(kDContrib, kDContrib, kDPart, QStringLiteral("7"),
                                                 QStringLiteral("2"), kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins),
                     pis),
              "1||1,65|100|1,65|<sem>\n6||0|50|0|<sem>");
    // D105 reads the COFINS columns (none stored here: no row has a value).
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD105(kDContrib, kDContrib, kDPart, QStringLiteral("1"),
                                                 QStringLiteral("6"), kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins),
                     {QStringLiteral("CST_COFINS")}),
              "");
    EXPECT_THROW(
        Linhas(TBlocoSPED::SQLRegistroD101(kDContrib, kDContrib, kDPart,
                                           QStringLiteral("1 or 1 = 1"), QStringLiteral("6"), kDIni,
                                           kDFim, QString(), bdPostgreSQL, tpsPisCofins),
               pis),
        EVorstalAlert);
}

TEST_F(EfdBlocoD, TotaisDeIcmsDoTransporte) {
    // The establishment's totals: the CT-e D100 writes, of the listed models, by their
    // acquisition or service date; the cancelled CT-e (5) and the other document (4) have none;
    // no document column.
    EXPECT_EQ(D190(QString(), tieEmissaoPropria, tsnSim),
              "<sem>|000|5353|12|150|18\n<sem>|040|5353|0|30|0");
    // Others' by their entry date.
    EXPECT_EQ(D190(QString(), tieEmissaoTerceiros, tsnSim), "<sem>|000|1353|12|40|4,8");
    // One document.
    EXPECT_EQ(D190(QStringLiteral("1"), tieEmissaoPropria, tsnNao),
              "1|000|5353|12|150|18\n1|040|5353|0|30|0");
    // The ledger's sum over the text.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT coalesce(SUM(VL_ICMS),0) AS VL_ICMS FROM (") +
                         TBlocoSPED::SQLRegistroD190(kDContrib, kDContrib, QString(), QString(),
                                                     QString(), kDIni, kDFim, tieEmissaoPropria,
                                                     QString(), bdPostgreSQL, tpsIcmsIpi, tsnSim) +
                         QStringLiteral(") x"),
                     {QStringLiteral("VL_ICMS")}),
              "18");
}

TEST_F(EfdBlocoD, ObservacoesEAjustes) {
    // Only CT-e in the counting situations: the cancelled CT-e's 8 and the other document's 9
    // are out. The latest text of 7.
    EXPECT_EQ(D195(QString(), tsnSim), "7|Sete");
    EXPECT_EQ(D195(QStringLiteral("1"), tsnNao), "7|Sete");
    EXPECT_EQ(D195(QStringLiteral("2"), tsnNao), "");
    EXPECT_EQ(D197(QStringLiteral("1"), QStringLiteral("7"), tsnNao),
              "SP10090001|09S01|1,5\nSP10090002|09S01|1,5");
    EXPECT_EQ(D197(QString(), QStringLiteral("9"), tsnSim), "");
    EXPECT_EQ(D197(QString(), QStringLiteral("8"), tsnSim), "");
    EXPECT_THROW(D197(QStringLiteral("1"), QStringLiteral("7) or (1 = 1"), tsnNao), EVorstalAlert);
}

TEST_F(EfdBlocoD, DocumentosDeTelecomunicacao) {
    const QStringList cols = {QStringLiteral("COD_DOC"), QStringLiteral("FLG_DOC"),
                              QStringLiteral("COD_INF"), QStringLiteral("COD_CTA"),
                              QStringLiteral("TP_ASSINANTE")};
    auto d500 = [&](TTipoProcessamentoSPED tipo) {
        return Linhas(TBlocoSPED::SQLRegistroD500(kDContrib, kDContrib, kDIni, kDFim, QString(),
                                                  bdPostgreSQL, tipo),
                      cols);
    };
    // Information code 0 is written empty.
    EXPECT_EQ(d500(tpsPisCofins), "7|2||<sem>|<sem>\n8|2|5|<sem>|<sem>");
    EXPECT_EQ(d500(tpsIcmsIpi), "7|2|||1\n8|2|5||1");
    EXPECT_EQ(d500(tpsContimatic), d500(tpsIcmsIpi));

    const QStringList totais = {QStringLiteral("CST_ICMS"),      QStringLiteral("VL_OPR"),
                                QStringLiteral("VL_BC_ICMS_UF"), QStringLiteral("VL_ICMS_UF"),
                                QStringLiteral("VL_BC_ICMS_ST"), QStringLiteral("VL_ICMS_ST")};
    auto d590 = [&](const QString& docto, TTipoSimNao apuracao) {
        return Linhas(TBlocoSPED::SQLRegistroD590(kDContrib, kDContrib, kDPart, docto, QString(),
                                                  kDIni, kDFim, tieEmissaoTerceiros, QString(),
                                                  bdPostgreSQL, tpsIcmsIpi, apuracao),
                      totais);
    };
    // Per document the ICMS-ST of CST 020 goes to the UF columns, that of 000 does not.
    EXPECT_EQ(d590(QStringLiteral("7"), tsnNao),
              "000|50|0|0|<sem>|<sem>\n020|100|10|2|<sem>|<sem>");
    EXPECT_EQ(d590(QString(), tsnSim), "000|50|<sem>|<sem>|5|1\n020|100|<sem>|<sem>|10|2");
    // The whole period at once: the third party's note under its participant and number, as
    // for the note alone; the own note has none.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroD590Lote(kDContrib, kDContrib, kDIni, kDFim,
                                                     tieEmissaoTerceiros, bdPostgreSQL),
                     QStringList{QStringLiteral("PAI_PART"), QStringLiteral("PAI_DOC")} + totais),
              "33333333000191|7|000|50|0|0|<sem>|<sem>\n33333333000191|7|020|100|10|2|<sem>|<sem>");
}

TEST_F(EfdBlocoD, RegistrosSemFonte) {
    auto linhas = [&](const QString& sql) {
        return Linhas(TBlocoSPED::SQLCount(sql), {QStringLiteral("RowCount")});
    };
    EXPECT_EQ(linhas(TBlocoSPED::SQLRegistroD600(kDContrib, kDContrib, kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsIcmsIpi)),
              "0");
    EXPECT_EQ(linhas(TBlocoSPED::SQLRegistroD601(kDContrib, kDContrib, kDPart, QStringLiteral("1"),
                                                 QStringLiteral("6"), kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins)),
              "0");
    EXPECT_EQ(linhas(TBlocoSPED::SQLRegistroD605(kDContrib, kDContrib, kDPart, QStringLiteral("1"),
                                                 QStringLiteral("6"), kDIni, kDFim, QString(),
                                                 bdPostgreSQL, tpsPisCofins)),
              "0");
}
