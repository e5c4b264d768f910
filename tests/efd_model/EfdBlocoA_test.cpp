// Block A over the service documents of March 2024 of two establishments of one taxpayer,
// one of whose establishment codes another taxpayer registers too.

#include <gtest/gtest.h>

#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"
#include "U_VorstalException.h"

namespace {

const QString kAContrib = QStringLiteral("71111111000191");
const QString kAFilial = QStringLiteral("71111111000272");
const QString kAOutro = QStringLiteral("72222222000191");
const QString kAPart = QStringLiteral("33333333000191");
const QDate kAIni(2024, 3, 1);
const QDate kAFim(2024, 3, 31);

// One fiscal document of the taxpayer: establishment, number, type, situation, late flag,
// document date and execution date, with its items' credit natures (one item per entry).
QString ADocto(const QString& estab, int numero, const QString& tipo, const QString& situacao,
               const QString& extemporaneo, const QString& data, const QString& execucao,
               const QStringList& naturezas) {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                      "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
                      "flg_docto_extemporaneo, cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', "
                      "'LEDRAVON01', 202403, '0', '01', '%6', %3, '%7', '%8', 100, '%9', '%1');")
                      .arg(kAContrib, estab)
                      .arg(numero)
                      .arg(tipo, kAPart, situacao, data, execucao, extemporaneo);
    int n = 0;
    for (const QString& natureza : naturezas)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                   "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                   "vlr_item, cod_fnat_bc_cred, cod_fcst_pis, vlr_pis, cnpj_licenca) VALUES "
                   "('%1', '%2', %3, '%4', '%5', 'LEDRAVON01', 202403, %6, 'S01', 9, 50, %7, 50, "
                   "0.83, '%1');")
                   .arg(kAContrib, estab)
                   .arg(numero)
                   .arg(tipo, kAPart)
                   .arg(++n)
                   .arg(natureza);
    return sql;
}

QString AFixture() {
    const QString sim = QStringLiteral("S");
    const QString nao = QStringLiteral("N");
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Prestadora', '%1'), ('%3', 'Outra', '%3');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_escri, cnpj_licenca) VALUES ('%1', '%1', '1', '%1'), ('%1', '%2', '1', "
               "'%1'), ('%3', '%1', '0', '%3');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%4', 'Tomador', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'S01', 'Servico', "
               "'UN', 9, '%1');")
               .arg(kAContrib, kAFilial, kAOutro, kAPart) +
           // Rendered with two items; taken in March and executed in March; taken in March but
           // executed in April; rendered without items; cancelled; late; a goods exit; rendered
           // in April.
           ADocto(kAContrib, 1, QStringLiteral("1"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"),
                  {QStringLiteral("'00'"), QStringLiteral("'13'")}) +
           ADocto(kAContrib, 2, QStringLiteral("0"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-03-10"), QStringLiteral("2024-03-12"),
                  {QStringLiteral("null")}) +
           ADocto(kAContrib, 3, QStringLiteral("0"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-03-20"), QStringLiteral("2024-04-02"),
                  {QStringLiteral("'03'")}) +
           ADocto(kAContrib, 4, QStringLiteral("1"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-03-15"), QStringLiteral("2024-03-15"), {}) +
           ADocto(kAContrib, 5, QStringLiteral("1"), QStringLiteral("02"), nao,
                  QStringLiteral("2024-03-16"), QStringLiteral("2024-03-16"),
                  {QStringLiteral("null")}) +
           ADocto(kAContrib, 6, QStringLiteral("1"), QStringLiteral("00"), sim,
                  QStringLiteral("2024-03-17"), QStringLiteral("2024-03-17"),
                  {QStringLiteral("null")}) +
           ADocto(kAContrib, 7, QStringLiteral("3"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-03-18"), QStringLiteral("2024-03-18"),
                  {QStringLiteral("null")}) +
           ADocto(kAContrib, 8, QStringLiteral("1"), QStringLiteral("00"), nao,
                  QStringLiteral("2024-04-01"), QStringLiteral("2024-04-01"),
                  {QStringLiteral("null")}) +
           // The branch has only a cancelled service.
           ADocto(kAFilial, 9, QStringLiteral("1"), QStringLiteral("02"), nao,
                  QStringLiteral("2024-03-08"), QStringLiteral("2024-03-08"),
                  {QStringLiteral("null")});
}

class EfdBlocoA : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(AFixture()); }

    void SetUp() override { Entrar(kAContrib, kAContrib); }

    std::string Linhas(const QString& sql, const QStringList& colunas) {
        return Texto(LinhasDaConsulta(sql, colunas));
    }

    std::string A100(bool flgRCD) {
        return Linhas(
            TBlocoSPED::SQLRegistroA100(kAContrib, kAContrib, kAIni, kAFim, QString(), bdPostgreSQL,
                                        tpsPisCofins, flgRCD),
            {QStringLiteral("COD_DOC"), QStringLiteral("IND_OPER"), QStringLiteral("COD_PART"),
             QStringLiteral("DT_DOC"), QStringLiteral("DT_EXE_SERV")});
    }

    std::string A170(const QString& docto, const QString& tipo) {
        return Linhas(TBlocoSPED::SQLRegistroA170(kAContrib, kAContrib, kAPart, docto, tipo, kAIni,
                                                  kAFim, QString(), bdPostgreSQL, tpsPisCofins),
                      {QStringLiteral("NUM_ITEM"), QStringLiteral("COD_ITEM"),
                       QStringLiteral("NAT_BC_CRED"), QStringLiteral("VL_ITEM")});
    }
};

}  // namespace

TEST_F(EfdBlocoA, EstabelecimentosComServicos) {
    // The branch with only a cancelled service is listed; the code the other taxpayer also
    // registers is listed once, with this taxpayer's indicator.
    EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroA010(kAContrib, kAIni, kAFim, QString(), bdPostgreSQL,
                                                 tpsPisCofins),
                     {QStringLiteral("CNPJ"), QStringLiteral("IND_ESCRI")}),
              QStringLiteral("%1|1\n%2|1").arg(kAContrib, kAFilial).toStdString());
}

TEST_F(EfdBlocoA, DocumentosDeServico) {
    // Without items, cancelled, late, goods and April documents are out; the service taken in
    // March counts by its date though executed in April.
    EXPECT_EQ(A100(false), QStringLiteral("1|1|%1|05032024|05032024\n"
                                          "2|0|%1|10032024|12032024\n"
                                          "3|0|%1|20032024|02042024")
                               .arg(kAPart)
                               .toStdString());
    // The detailed accrual regime leaves the services taken out.
    EXPECT_EQ(A100(true), QStringLiteral("1|1|%1|05032024|05032024").arg(kAPart).toStdString());
}

TEST_F(EfdBlocoA, ItensDoDocumento) {
    const struct {
        const char* docto;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        // Credit nature 00 is written empty.
        {"1", "1", "1|09S01||50\n2|09S01|13|50"},
        {"2", "0", "1|09S01||50"},
        // Taken in March, executed in April: no items.
        {"3", "0", ""},
        // The type must be the parent's.
        {"1", "0", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(A170(QString::fromLatin1(c.docto), QString::fromLatin1(c.tipo)), c.esperado)
            << c.docto << '/' << c.tipo;
    EXPECT_THROW(A170(QStringLiteral("1 or 1 = 1"), QStringLiteral("1")), EVorstalAlert);
}
