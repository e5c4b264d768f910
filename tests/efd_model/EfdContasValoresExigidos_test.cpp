// The values the EFD ICMS/IPI file requires of a utility bill (C500, C590) and a
// telecommunication note (D500) that a stored document may lack: the municipality where an own
// bill's supply is received, the value supplied or served, and the amounts a note or a total
// has none of, in April 2024; a cancelled document, written without values, gains none.

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "TesteBanco.h"
#include "TesteBlocoEfd.h"
#include "U_BlocoSPED.h"

namespace {

const QString kCvContrib = QStringLiteral("52222222000191");
// A customer registered in Rio de Janeiro, and one keyed without a municipality.
const QString kCvComMunicipio = QStringLiteral("33333333000191");
const QString kCvSemMunicipio = QStringLiteral("44444444000191");
const QDate kCvIni(2024, 4, 1);
const QDate kCvFim(2024, 4, 30);

// One other document: number, type, operation, issuer, model, participant, stored service
// value ("null" for none), and its items' values (no base, ICMS 18 %); in situation "00" unless
// given.
QString CvDocto(int numero, const char* tipo, const char* oper, const char* emitente,
                const char* modelo, const QString& part, const char* servico,
                const QStringList& itens, const char* situacao = "00") {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_ind_oper, flg_emitente, cod_fmodelo, cod_fsituacao, "
                      "num_docto_ex, num_serie, dta_docto_ex, dta_ent_sai_aquis_serv, "
                      "vlr_docto_ex, vlr_servico, cnpj_licenca) VALUES ('%1', '%1', %2, '%3', "
                      "'%4', 'LEDRAVON01', 202404, '%5', '%6', '%7', '%9', %2, '1', "
                      "'2024-04-10', '2024-04-10', 100, %8, '%1');")
                      .arg(kCvContrib)
                      .arg(numero)
                      .arg(QLatin1String(tipo), part, QLatin1String(oper), QLatin1String(emitente),
                           QLatin1String(modelo), QLatin1String(servico), QLatin1String(situacao));
    int n = 0;
    for (const QString& valor : itens)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, "
                   "cod_fcfop, alq_icms, vlr_item, vlr_icms, cnpj_licenca) VALUES ('%1', '%1', "
                   "%2, '%3', '%4', 'LEDRAVON01', 202404, %5, '1001', 0, '000', %6, 18, %7, "
                   "round(%7 * 0.18, 2), '%1');")
                   .arg(kCvContrib)
                   .arg(numero)
                   .arg(QLatin1String(tipo), part)
                   .arg(++n)
                   .arg(QLatin1String(*oper == '1' ? "5253" : "1253"), valor);
    return sql;
}

QString CvFixture() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Distribuidora', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fmunicipio, cnpj_licenca) VALUES ('%1', '%1', 3550308, '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fmunicipio, num_ie_participante, cnpj_licenca) VALUES "
               "('%1', '%2', 'Cliente RJ', 3304557, '77777777', '%1'), ('%1', '%3', 'Cliente', "
               "null, null, '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', '1001', 'Energia', "
               "'UN', 0, '%1');")
               .arg(kCvContrib, kCvComMunicipio, kCvSemMunicipio) +
           // Own energy bills: one with its supply stored (80, its item says 100), one without
           // (items 30 and 20); an energy bill received with neither a stored supply nor items.
           CvDocto(1, "3", "1", "0", "06", kCvComMunicipio, "80", {QStringLiteral("100")}) +
           CvDocto(2, "3", "1", "0", "06", kCvSemMunicipio, "null",
                   {QStringLiteral("30"), QStringLiteral("20")}) +
           CvDocto(3, "3", "0", "1", "06", kCvSemMunicipio, "null", {}) +
           // An own telecommunication note whose service is its item's 40 and that stores no
           // untaxed services, third parties' values or other expenses.
           CvDocto(4, "2", "1", "0", "22", kCvComMunicipio, "null", {QStringLiteral("40")}) +
           // A cancelled own bill and a cancelled note, written without values.
           CvDocto(5, "3", "1", "0", "06", kCvComMunicipio, "null", {QStringLiteral("10")}, "02") +
           CvDocto(6, "2", "1", "0", "22", kCvComMunicipio, "null", {QStringLiteral("10")}, "02");
}

class EfdContasValoresExigidos : public TesteBlocoEfd {
  protected:
    static void SetUpTestSuite() { Preparar(CvFixture()); }
    void SetUp() override { Entrar(kCvContrib, kCvContrib); }

    // The rows of a record query by document number, the columns given joined by "|".
    QMap<QString, QString> PorDocumento(const QString& sql, const QStringList& colunas) {
        QMap<QString, QString> linhas;
        for (const QString& l :
             LinhasDaConsulta(sql, QStringList{QStringLiteral("COD_DOC")} + colunas)) {
            const qsizetype barra = l.indexOf(QLatin1Char('|'));
            linhas.insert(l.left(barra), l.mid(barra + 1));
        }
        return linhas;
    }
};

}  // namespace

TEST_F(EfdContasValoresExigidos, ContasEmitidasERecebidas) {
    const QMap<QString, QString> c500 =
        PorDocumento(TBlocoSPED::SQLRegistroC500(kCvContrib, kCvContrib, kCvIni, kCvFim, QString(),
                                                 bdPostgreSQL, tpsIcmsIpi),
                     {QStringLiteral("IND_OPER"), QStringLiteral("VL_FORN"),
                      QStringLiteral("IND_DEST"), QStringLiteral("COD_MUN_DEST")});
    const struct {
        const char* caso;
        const char* doc;
        const char* esperado;  // IND_OPER|VL_FORN|IND_DEST|COD_MUN_DEST
    } casos[] = {
        {"own bill: the supply stored, the receiver's municipality", "1", "1|80|1|3304557"},
        {"own bill: the items' supply; a receiver without a municipality is supplied where the "
         "establishment is",
         "2", "1|50|9|3550308"},
        {"bill received: no supply nor items is zero; no receiver fields", "3", "0|0||"},
    };
    EXPECT_EQ(c500.size(), 4);
    for (const auto& caso : casos)
        EXPECT_EQ(c500.value(QLatin1String(caso.doc)).toStdString(), caso.esperado) << caso.caso;
    // The cancelled bill takes no supply from its items.
    EXPECT_EQ(c500.value(QStringLiteral("5")).section(QLatin1Char('|'), 1, 1).toStdString(), "");

    // The own bill's totals: no base, no ST and no reduction are zero, never empty.
    EXPECT_EQ(
        Texto(LinhasDaConsulta(TBlocoSPED::SQLRegistroC590(kCvContrib, kCvContrib, kCvSemMunicipio,
                                                           QStringLiteral("2"), QString(), kCvIni,
                                                           kCvFim, tieEmissaoPropria, QString(),
                                                           bdPostgreSQL, tpsIcmsIpi, tsnNao),
                               {QStringLiteral("VL_OPR"), QStringLiteral("VL_BC_ICMS"),
                                QStringLiteral("VL_ICMS"), QStringLiteral("VL_BC_ICMS_ST"),
                                QStringLiteral("VL_ICMS_ST"), QStringLiteral("VL_RED_BC")})),
        "50|0|9|0|0|0");
}

TEST_F(EfdContasValoresExigidos, NotaDeTelecomunicacao) {
    const QStringList colunas = {QStringLiteral("VL_SERV"), QStringLiteral("VL_SERV_NT"),
                                 QStringLiteral("VL_TERC"), QStringLiteral("VL_DA")};
    const struct {
        const char* arquivo;
        TTipoProcessamentoSPED tipo;
        const char* nota;
        const char* esperado;
    } casos[] = {
        // The service is required in both files; the other amounts only in EFD ICMS/IPI.
        {"EFD ICMS/IPI", tpsIcmsIpi, "4", "40|0|0|0"},
        {"EFD Contribuicoes", tpsPisCofins, "4", "40|||"},
        // A cancelled note keeps what it stores.
        {"EFD ICMS/IPI, cancelled", tpsIcmsIpi, "6", "|||"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(PorDocumento(TBlocoSPED::SQLRegistroD500(kCvContrib, kCvContrib, kCvIni, kCvFim,
                                                           QString(), bdPostgreSQL, caso.tipo),
                               colunas)
                      .value(QLatin1String(caso.nota))
                      .toStdString(),
                  caso.esperado)
            << caso.arquivo;
}
