// Block C over the invoices of one taxpayer: the ICMS/IPI tree with the reduced-base totals,
// observations with their adjustments and an invoice with instalments; the opening indicator
// when the establishment has only ECF days; the EFD Contribuições and fiscal-integration
// variants; the counts in block 9.

#include <gtest/gtest.h>

#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_BlocoSPEDC000.h"
#include "U_ClientDataSet.h"

namespace {

const QString kCContribW = QStringLiteral("78888888000191");
const QString kCEcfW = QStringLiteral("78888888000272");
const QString kCPartW = QStringLiteral("33333333000191");

QString ItemC(int docto, const QString& tipo, const QString& sistema, int item,
              const QString& valores) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "und_item, qtd_item, cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, "
               "vlr_base_calc_icms, vlr_icms_outros, cnpj_licenca) VALUES ('%1', '%1', %2, '%3', "
               "'%4', '%5', 202403, %6, 'P1', 0, 'UN', 1, %7, '%1');")
        .arg(kCContribW)
        .arg(docto)
        .arg(tipo, kCPartW, sistema)
        .arg(item)
        .arg(valores);
}

QString FixtureC() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Comercio C', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_escri, cnpj_licenca) VALUES ('%1', '%1', '1', '%1'), ('%1', '%2', null, "
               "'%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%3', 'Fornecedor', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 7, "
               "'2000-01-01', 'Sete', '%1'), ('%1', 8, '2000-01-01', 'Oito', '%1');"
               // 1: a purchase (NF-e of a third party); 2: an own sale on model 01 tied to
               // invoice DP-1, whose two instalments are stored last-first.
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, flg_pagto, flg_frete, "
               "vlr_docto_fiscal, vlr_merc_serv, flg_docto_extemporaneo, cod_fatura_nf, "
               "cod_sistema_fatura, chv_escrita_fatura, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, '1', '55', '00', 11, "
               "'2024-03-04', '2024-03-05', '0', '9', 180, 180, 'N', null, null, null, '%1'),"
               "('%1', '%1', 2, '3', '%3', 'TARQUELO01', 202403, '0', '01', '00', 12, "
               "'2024-03-06', '2024-03-06', '1', '9', 100, 100, 'N', 'DP-1', 'TARQUELO01', 202403, "
               "'%1');"
               "INSERT INTO tab_fatura_nf (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fatura_nf, des_fatura_nf, flg_ind_emitente, "
               "flg_ind_titulo, num_parcelas, vlr_total_parcelas, cod_fsistema, chv_escrita, "
               "cnpj_licenca) VALUES ('%1', '%1', '%3', 'DP-1', 'Duplicata', '0', '00', 2, 100, "
               "'TARQUELO01', 202403, '%1');"
               "INSERT INTO tab_fatura_nf_parcela (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita, num_parcela, "
               "dta_vencimento, vlr_parcela, cnpj_licenca) VALUES ('%1', '%1', '%3', 'DP-1', "
               "'TARQUELO01', 202403, 2, '2024-05-05', 40, '%1'), ('%1', '%1', '%3', 'DP-1', "
               "'TARQUELO01', 202403, 1, '2024-04-05', 60, '%1');"
               // Two adjustments under observation 7, one under 8.
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "vlr_icms, cod_observacao_fiscal, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, 'P1', 0, 'SP10090001', 0, 1.5, "
               "'7', '%1'),"
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, 'P1', 0, 'SP10090002', 0, 2.5, "
               "'7', '%1'),"
               "('%1', '%1', 1, '2', '%3', 'LEDRAVON01', 202403, 'P1', 0, 'SP10090003', 0, 3, "
               "'8', '%1');"
               // ECF days only at the second establishment.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%2', 1, '2024-01-01', '2D', 'IMPR-X', 'FAB0001', 'S', '%1');"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%2', 1, '2024-03-05', 3, 40, 300, 0, 60, '%1');")
               .arg(kCContribW, kCEcfW, kCPartW) +
           // CST 020 with base 60 of 100, CST 070 with a base above the operation, CST 000
           // taxed in full with 5 in the book's other column; the sale one item of CST 000.
           ItemC(1, QStringLiteral("2"), QStringLiteral("LEDRAVON01"), 1,
                 QStringLiteral("'020', 1102, 12, 100, 60, 0")) +
           ItemC(1, QStringLiteral("2"), QStringLiteral("LEDRAVON01"), 2,
                 QStringLiteral("'070', 1403, 12, 50, 80, 0")) +
           ItemC(1, QStringLiteral("2"), QStringLiteral("LEDRAVON01"), 3,
                 QStringLiteral("'000', 1102, 18, 30, 30, 5")) +
           ItemC(2, QStringLiteral("3"), QStringLiteral("TARQUELO01"), 1,
                 QStringLiteral("'000', 5102, 18, 100, 100, 0"));
}

class EscritaEfdBlocoCDoc : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() { EscritaEfdTeste::Executar(FixtureC()); }

    void SetUp() override { Entrar(kCContribW); }

    QStringList Gerar(TTipoProcessamentoSPED tipo, const QString& estab, const QDate& inicio,
                      const QString& contrib = kCContribW) {
        saida_.Linhas.clear();
        lista9900_.clear();
        TBlocoSPEDC000 c(c_);
        c.TipoProcessamentoSPED = tipo;
        c.CodContribuinte = contrib;
        c.CodEstabelecimento = estab;
        c.DataInicial = inicio;
        c.DataFinal = inicio.addMonths(1).addDays(-1);
        c.Versao = tipo == tpsPisCofins ? QStringLiteral("006") : QStringLiteral("017");
        c.cdsEstabelecimento = &estabelecimentos_;
        Executar(c);
        return saida_.Linhas;
    }

    TClientDataSet estabelecimentos_;
};

}  // namespace

TEST_F(EscritaEfdBlocoCDoc, Fiscal) {
    const QStringList linhas = Gerar(tpsIcmsIpi, kCContribW, QDate(2024, 3, 1));
    const QString compra = QStringLiteral(
        "|C100|0|1|33333333000191|55|00||11||04032024|05032024|180,00|0|||180,00|9|||||||||||||");
    const QString venda = QStringLiteral(
        "|C100|1|0|33333333000191|01|00||12||06032024|06032024|100,00|1|||100,00|9|||||||||||||");
    // The items have no IPI CST: the field is empty, never an entry code made up.
    const auto item = [](const char* inicio, const char* base) {
        return QStringLiteral("|C170|%1||%2|0|0|0|0|0|||0|0|0|00|0|0|||0|00|0||||0|||")
            .arg(QLatin1String(inicio), QLatin1String(base));
    };
    EXPECT_EQ(
        Texto(linhas),
        Texto(
            {QStringLiteral("|C001|0|"), compra,
             item("1|00P1||1,00000|UN|100,00|0|0|020|1102", "60,00|12,00"),
             item("2|00P1||1,00000|UN|50,00|0|0|070|1403", "80,00|12,00"),
             item("3|00P1||1,00000|UN|30,00|0|0|000|1102", "30,00|18,00"),
             // No reduction for CST 000, whatever the book's other column holds; reduction
             // 100 - 60; a base above the operation gives 0.
             QStringLiteral("|C190|000|1102|18,00|30,00|30,00|0|0|0|0,00|0||"),
             QStringLiteral("|C190|020|1102|12,00|100,00|60,00|0|0|0|40,00|0||"),
             QStringLiteral("|C190|070|1403|12,00|50,00|80,00|0|0|0|0,00|0||"),
             QStringLiteral("|C195|7|Sete|"), QStringLiteral("|C197|SP10090001||00P1||0,00|1,50||"),
             QStringLiteral("|C197|SP10090002||00P1||0,00|2,50||"), QStringLiteral("|C195|8|Oito|"),
             QStringLiteral("|C197|SP10090003||00P1||0,00|3,00||"), venda,
             // The invoice and its instalments in order, before the items.
             QStringLiteral("|C140|0|00|Duplicata|DP-1|2|100,00|"),
             QStringLiteral("|C141|1|05042024|60,00|"), QStringLiteral("|C141|2|05052024|40,00|"),
             item("1|00P1||1,00000|UN|100,00|0|0|000|5102", "100,00|18,00"),
             QStringLiteral("|C190|000|5102|18,00|100,00|100,00|0|0|0|0,00|0||"),
             QStringLiteral("|C990|20|")}));
    // Record-code order, children summed over the documents, QTD_LIN_C the block's lines.
    EXPECT_EQ(Texto(lista9900_),
              "|9900|C001|1|\n|9900|C100|2|\n|9900|C140|1|\n|9900|C141|2|\n|9900|C170|4|\n"
              "|9900|C190|4|\n|9900|C195|2|\n|9900|C197|3|\n|9900|C990|1|");
    EXPECT_EQ(QStringLiteral("|C990|%1|").arg(linhas.size()), linhas.last());
}

TEST_F(EscritaEfdBlocoCDoc, SemCorpo) {
    const struct {
        const char* nome;
        TTipoProcessamentoSPED tipo;
        QString estab;
        QDate inicio;
    } casos[] = {
        // No establishment with documents in February.
        {"contribuicoes sem estabelecimento", tpsPisCofins, QString(), QDate(2024, 2, 1)},
        // The movement test finds the ECF days; no tree writes them without GeraECF.
        {"fiscal so com ECF", tpsIcmsIpi, kCEcfW, QDate(2024, 3, 1)},
        // The integration file never holds invoices.
        {"integracao com notas", tpsContimatic, kCContribW, QDate(2024, 3, 1)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(Texto(Gerar(caso.tipo, caso.estab, caso.inicio)), "|C001|1|\n|C990|2|");
        EXPECT_EQ(Texto(lista9900_), "|9900|C001|1|\n|9900|C990|1|");
    }
}

TEST_F(EscritaEfdBlocoCDoc, Contribuicoes) {
    // One C010 for the establishment with documents, its invoices and items in the
    // Contribuições form; no invoice, analytical total or observation lines.
    const QStringList linhas = Gerar(tpsPisCofins, QString(), QDate(2024, 3, 1));
    EXPECT_EQ(linhas.first().toStdString(), "|C001|0|");
    EXPECT_EQ(linhas.at(1).toStdString(), "|C010|78888888000191|1|");
    EXPECT_EQ(linhas.filter(QStringLiteral("|C100|")).size(), 2);
    EXPECT_EQ(linhas.filter(QStringLiteral("|C170|")).size(), 4);
    EXPECT_TRUE(linhas.filter(QStringLiteral("|C14")).isEmpty());
    EXPECT_TRUE(linhas.filter(QStringLiteral("|C19")).isEmpty());
    EXPECT_EQ(estabelecimentos_.RecordCount(), 1);
    EXPECT_EQ(Texto(lista9900_),
              "|9900|C001|1|\n|9900|C010|1|\n|9900|C100|2|\n|9900|C170|4|\n|9900|C990|1|");
}

TEST_F(EscritaEfdBlocoCDoc, ItensDeMuitosDocumentos) {
    // More documents than one read of their children takes, each with two items stored
    // last-first and worth its own number: every document keeps its own items, in item
    // order, and its own totals.
    const QString contrib = QStringLiteral("78888888000353");
    EscritaEfdTeste::Executar(EscritaEfdTeste::Mercadorias(
        contrib, QStringLiteral("Atacado"), kCPartW,
        QStringLiteral("SELECT '%1', '%1', 5000 - g, '3', '%2', 'LEDRAVON01', 202403, '1', '55', "
                       "'00', g, '2024-03-10', '2024-03-10', '0', '9', 3 * g, 'N', '%1' FROM "
                       "generate_series(1, 2003) g;ANALYZE tab_fdocto_fiscal;"),
        QStringLiteral(
            "SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, "
            "d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, 3 - "
            "i, 'P1', 0, 'UN', 3 - i, '000', 5102, 18, d.num_docto_fiscal, "
            "d.cnpj_licenca FROM tab_fdocto_fiscal d, generate_series(1, 2) i WHERE "
            "d.cod_fcontribuinte = '%1';")));
    Entrar(contrib);
    const QStringList linhas = Gerar(tpsIcmsIpi, contrib, QDate(2024, 3, 1), contrib);
    QString documento;
    int itens = 0;
    int documentos = 0;
    for (const QString& linha : linhas) {
        const QStringList campos = linha.split(QLatin1Char('|'));
        if (campos.at(1) == QLatin1String("C100")) {
            documento = campos.at(8) + QStringLiteral(",00");
            itens = 0;
            ++documentos;
        } else if (campos.at(1) == QLatin1String("C170")) {
            ++itens;
            ASSERT_EQ(campos.at(2).toInt(), itens) << linha.toStdString();
            ASSERT_EQ(campos.at(7), documento) << linha.toStdString();
        } else if (campos.at(1) == QLatin1String("C190")) {
            ASSERT_EQ(itens, 2) << linha.toStdString();
            // Both items of the document: twice its number.
            const int numero = documento.chopped(3).toInt();
            ASSERT_EQ(campos.at(5), QStringLiteral("%1,00").arg(2 * numero)) << linha.toStdString();
        }
    }
    EXPECT_EQ(documentos, 2003);
    EXPECT_EQ(Texto(lista9900_),
              "|9900|C001|1|\n|9900|C100|2003|\n|9900|C170|4006|\n|9900|C190|2003|\n"
              "|9900|C990|1|");
}

TEST_F(EscritaEfdBlocoCDoc, DocumentosDeMesmoNumeroEmOutraOrigem) {
    // One sale stored three times under the same participant, document code and operation: keyed
    // by hand, brought by the ERP file, and under the next bookkeeping key. Each is a document of
    // its own (its own number and value) and each C100 carries its own items and totals only.
    const QString contrib = QStringLiteral("78888888000434");
    EscritaEfdTeste::Executar(EscritaEfdTeste::Mercadorias(
        contrib, QStringLiteral("Gemeos"), kCPartW,
        QStringLiteral("SELECT '%1', '%1', 7, '3', '%2', sis, chv, '0', '55', '00', num, "
                       "'2024-03-10', '2024-03-10', '0', '9', vlr, 'N', '%1' FROM (VALUES "
                       "('LEDRAVON01', 202403, 21, 100), ('TARQUELO01', 202403, 22, 40), "
                       "('LEDRAVON01', 202404, 23, 7)) AS d (sis, chv, num, vlr);"),
        QStringLiteral("SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fdocto_fiscal, "
                       "d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, 1, "
                       "'P1', 0, 'UN', 1, '000', 5102, 18, d.vlr_docto_fiscal, d.cnpj_licenca FROM "
                       "tab_fdocto_fiscal d WHERE d.cod_fcontribuinte = '%1';")));
    Entrar(contrib);
    for (const TTipoProcessamentoSPED tipo : {tpsIcmsIpi, tpsPisCofins}) {
        SCOPED_TRACE(int(tipo));
        // Per C100: its number, value, and the values of its items (C170) and totals (C190).
        QStringList documentos;
        for (const QString& linha : Gerar(tipo, contrib, QDate(2024, 3, 1), contrib)) {
            const QStringList campos = linha.split(QLatin1Char('|'));
            if (campos.at(1) == QLatin1String("C100"))
                documentos << campos.at(8) + QLatin1Char(' ') + campos.at(12);
            else if (campos.at(1) == QLatin1String("C170") && !documentos.isEmpty())
                documentos.last() += QStringLiteral(" C170 ") + campos.at(7);
            else if (campos.at(1) == QLatin1String("C190") && !documentos.isEmpty())
                documentos.last() += QStringLiteral(" C190 ") + campos.at(5);
        }
        documentos.sort();
        // The ICMS/IPI file leaves out the items of an own NF-e and gives its totals; EFD
        // Contribuições gives the items and no totals.
        const QString filhos =
            tipo == tpsIcmsIpi ? QStringLiteral(" C190 ") : QStringLiteral(" C170 ");
        EXPECT_EQ(Texto(documentos),
                  Texto({QStringLiteral("21 100,00") + filhos + QStringLiteral("100,00"),
                         QStringLiteral("22 40,00") + filhos + QStringLiteral("40,00"),
                         QStringLiteral("23 7,00") + filhos + QStringLiteral("7,00")}));
    }
}
