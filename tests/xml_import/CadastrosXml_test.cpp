// The importer's master data: participants, units, GTIN and credential lookups, NCM and ECF
// lookups.

#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class CadastrosXml : public ImportacaoXml {
  protected:
    // The participant's row (the code compared without leading zeros: the register pads a
    // foreign code), stored or refused into the mirror:
    // "tab|tlg" + code, country, address number and refusal.
    QString Participante(const QString& Codigo) {
        return Valor(
            QStringLiteral(
                "select concat_ws('|', origem, cod_fparticipante, "
                "cod_fpais, end_num_participante, log_msg) from (select 'tab' origem, "
                "cod_fparticipante, cod_fpais, end_num_participante, "
                "null log_msg from tab_fparticipante where cod_fcontribuinte = '%1' "
                "union all select 'tlg', cod_fparticipante, cod_fpais, "
                "end_num_participante, log_msg from tlg_fparticipante where "
                "cod_fcontribuinte = '%1') p where ltrim(cod_fparticipante, '0') = ltrim(%2, '0')")
                .arg(kContribImp, TConexaoServidor::Texto(Codigo)));
    }
};

TEST_F(CadastrosXml, ParticipantCodesCountriesAndNumbers) {
    struct Caso {
        const char* nome;
        QString codigo;
        const char* uf;
        qint64 pais, municipio;
        QString numero;
        QString resultado;  // the code given back
        QString linha;      // Participante(resultado)
    };
    const Caso casos[] = {
        {"estrangeiro com ESTR", QStringLiteral("00000000012345ESTR"), "NY", 2496, 0,
         QStringLiteral("10"), QStringLiteral("00000000012345"),
         QStringLiteral("tab|00000000012345|2496|10")},
        {"estado EX usa a sequencia exterior", QStringLiteral("00000000054321ESTR"), "EX", 2496, 0,
         QStringLiteral("5"), QStringLiteral("00000000000001"),
         QStringLiteral("tab|00000000000001|2496|5")},
        {"municipio sem pais vira Brasil", kCpfDestinatario, "PR", 0, 4106902,
         QStringLiteral("1234567890123"), kCpfDestinatario,
         QStringLiteral("tab|12345678909|1058|1234567890")},
        {"sem municipio o pais fica 0", QStringLiteral("52998224725"), "PR", 0, 0,
         QStringLiteral("1"), QStringLiteral("52998224725"),
         QStringLiteral("tlg|00052998224725|0|1|O País é obrigatório!")},
    };
    for (const Caso& c : casos) {
        const QString r = importador_->GravarParticipante(
            c.codigo, QStringLiteral("Participante ") + QLatin1String(c.nome), QString(), QString(),
            QStringLiteral("Rua"), c.numero, QString(), QStringLiteral("Centro"), c.pais,
            c.municipio, QLatin1String(c.uf));
        EXPECT_EQ(r, c.resultado) << c.nome;
        EXPECT_EQ(Participante(r), c.linha) << c.nome;
    }
}

TEST_F(CadastrosXml, DuplicateParticipantWritesNoLogRow) {
    const auto gravar = [this] {
        return importador_->GravarParticipante(
            kCpfDestinatario, QStringLiteral("Cliente"), QString(), QString(), QString(),
            QStringLiteral("1"), QString(), QString(), 1058, 4106902, QStringLiteral("PR"));
    };
    EXPECT_EQ(gravar(), kCpfDestinatario);
    EXPECT_EQ(gravar(), kCpfDestinatario);
    EXPECT_EQ(Contar(QStringLiteral("tab_fparticipante")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tlg_fparticipante")), 0);
    EXPECT_FALSE(c_->InTransaction());

    // An existing participant is rewritten.
    EXPECT_TRUE(importador_->ParticipanteCadastrado(kCpfDestinatario));
    importador_->AlterarParticipante(kCpfDestinatario, QStringLiteral("Cliente Novo"), QString(),
                                     QString(), QString(), QStringLiteral("2"), QString(),
                                     QString(), 1058, 4106902, QStringLiteral("PR"));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', nom_participante, "
                                   "flg_tipo_participante) from tab_fparticipante")),
              QStringLiteral("Cliente Novo|P"));
}

TEST_F(CadastrosXml, EmptyUnitBecomesXX) {
    importador_->GravarUnidade(QString());
    EXPECT_TRUE(importador_->UnidadeCadastrada(QStringLiteral("XX")));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_funidade, des_unidade, "
                                   "cod_fsistema, cnpj_licenca) from tab_funidade where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kContribImp)),
              QStringLiteral("XX|XX-Imp. Xml Nfe|VOLMERIK  |") + kLicencaImp);
}

// GTIN and credential lookups: empty without a match, else the first product by code; rows of
// another tenant are not seen.
TEST_F(CadastrosXml, GtinAndCredentialLookups) {
    const QString gtin = QStringLiteral("7891234567895");
    EXPECT_EQ(importador_->GTINCadastrado(gtin), QString());
    EXPECT_EQ(importador_->CredencialProduto(kEstabImp, QStringLiteral("F-1"), gtin), QString());

    importador_->GravarUnidade(QStringLiteral("UN"));
    for (const char* p : {"P2", "P1"})
        importador_->GravarProduto(QLatin1String(p), QStringLiteral("Produto"), QString(),
                                   QString(), QStringLiteral("UN"), QStringLiteral("73181500"), 0,
                                   0, 73, 0, 18, 1, 0, 0, 0);
    ASSERT_TRUE(importador_->ProdutoCadastrado(QStringLiteral("P1")));
    importador_->GravarGTIN(QStringLiteral("P2"), gtin, QStringLiteral("UN"));
    importador_->GravarGTIN(QStringLiteral("P1"), gtin, QStringLiteral("UN"));
    EXPECT_EQ(importador_->GTINCadastrado(gtin), QStringLiteral("P1"));
    EXPECT_TRUE(importador_->GTINCadastradoProd(gtin, QStringLiteral("P2")));
    EXPECT_FALSE(importador_->GTINCadastradoProd(gtin, QStringLiteral("P3")));

    Executar(QStringLiteral(
                 "INSERT INTO tab_fcredencial_produto (chv_credencial_produto, cod_fcontribuinte, "
                 "cod_fproduto, cod_fgtin, cod_fparticipante, cod_eproduto, cod_credencial, "
                 "cnpj_licenca) VALUES ('a', '%1', 'P2', null, '%2', 'F-1', 2, '%3'), ('b', '%1', "
                 "'P1', '%4', '%2', 'F-9', 1, '%3'), ('c', '%1', 'P9', null, '%2', 'F-1', 3, "
                 "'00000000000000')")
                 .arg(kContribImp, kEstabImp, kLicencaImp, gtin));
    EXPECT_EQ(importador_->CredencialProduto(kEstabImp, QStringLiteral("F-1"), gtin),
              QStringLiteral("P1"));
    EXPECT_EQ(importador_->CredencialProduto(kEstabImp, QStringLiteral("F-1"), QString()),
              QStringLiteral("P2"));
    EXPECT_EQ(importador_->CredencialProduto(kOutroContribImp, QStringLiteral("F-1"), gtin),
              QString());
    Executar(QStringLiteral("DELETE FROM tab_fcredencial_produto"));
}

TEST_F(CadastrosXml, NcmAndEcfLookups) {
    EXPECT_TRUE(importador_->NCMCadastrado(QStringLiteral("73181500"), 0));
    EXPECT_FALSE(importador_->NCMCadastrado(QStringLiteral("73181500"), 99));

    importador_->SetNum_fab_ecf(QStringLiteral("BE0123456789"));
    importador_->GravarECF(kEstabImp, QStringLiteral("2D"), 3);
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fecf, num_fab_ecf, dta_registro, "
                                   "cod_fcfop, modelo_ecf, cnpj_licenca) from tab_fecf")),
              QStringLiteral("3|BE0123456789|2014-01-01|5929|TM-T81 FBII|") + kLicencaImp);
    EXPECT_TRUE(importador_->ECFCadastrado(kEstabImp, 3));
    EXPECT_FALSE(importador_->ECFCadastrado(kEstabImp, 4));
    EXPECT_FALSE(importador_->ECFCadastrado(QStringLiteral("1' or '1'='1"), 3));
    EXPECT_FALSE(importador_->ECFCadastrado(QString(), 3));
}

}  // namespace
