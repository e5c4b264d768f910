// The detail layouts of the NFS-e file, versions 001 to 003: values read from a fixed-width line
// (dates, description, taker's number, implied decimals), where each version's description
// starts, the names looked up without case, and the defaults of the document columns.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TesteArquivoNFS.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutNFSDetV001.h"
#include "U_LayOutNFSDetV002.h"
#include "U_LayOutNFSDetV003.h"

using TesteArquivoNFS::TNFS;

namespace {

std::unique_ptr<TLayOutNFSDet> LayoutNFS(int Versao) {
    std::unique_ptr<TLayOutNFSDet> l;
    if (Versao == 1)
        l = TLayoutBase::Criar<TLayOutNFSDetV001>();
    else if (Versao == 2)
        l = TLayoutBase::Criar<TLayOutNFSDetV002>();
    else
        l = TLayoutBase::Criar<TLayOutNFSDetV003>();
    l->SetTipoSeparadorCampos(QString());
    return l;
}

// The row the layout of the version reads from the line.
QString Ler(int Versao, const QString& Linha, const QString& Campo) {
    auto l = LayoutNFS(Versao);
    l->ImportarLinha(Linha, 2);
    TClientDataSet* ds = l->DataSetLayOut();
    ds->Last();
    return ds->FieldByName(Campo)->AsString();
}

}  // namespace

TEST(LayOutNFS, ValoresLidosDaLinha) {
    struct TCaso {
        int Versao;
        std::function<void(TNFS&)> Ajuste;
        const char* Campo;
        QString Esperado;
    };
    const QString cnpj = TesteArquivoNFS::Terceiro(1);
    const std::vector<TCaso> casos = {
        {1, [](TNFS&) {}, "DTA_DOCTO_FISCAL", QStringLiteral("15/01/2023")},
        {1, [](TNFS&) {}, "Data_Cancelamento", QStringLiteral("30/12/1899")},
        {2, [](TNFS&) {}, "DATA_CANCELAMENTO", QStringLiteral("30/12/1899")},
        {2, [](TNFS& n) { n.Cancelamento = QStringLiteral("20230120"); }, "DATA_CANCELAMENTO",
         QStringLiteral("20/01/2023")},
        {2, [](TNFS& n) { n.Descricao = QStringLiteral("a||b"); }, "DES_COMPLEMENTAR",
         QStringLiteral("a b")},
        {3, [](TNFS& n) { n.Descricao = QStringLiteral("a|b"); }, "DES_COMPLEMENTAR",
         QStringLiteral("a|b")},
        {2,
         [](TNFS& n) {
             n.IndicadorTomador = QStringLiteral("1");
             n.Tomador = QStringLiteral("00012345678909");
         },
         "CNPJ_TOMADOR", QStringLiteral("12345678909")},
        {2,
         [&cnpj](TNFS& n) {
             n.IndicadorTomador = QStringLiteral("2");
             n.Tomador = cnpj;
         },
         "CNPJ_TOMADOR", cnpj},
        {1,
         [](TNFS& n) {
             n.IndicadorTomador = QStringLiteral("3");
             n.Tomador = QStringLiteral("00012345678909");
         },
         "CNPJ_TOMADOR", QStringLiteral("00012345678909")},
        // The provider's number always stays whole.
        {2, [](TNFS& n) { n.Prestador = QStringLiteral("00012345678909"); }, "CNPJ_PRESTADOR",
         QStringLiteral("00012345678909")},
        {3, [](TNFS& n) { n.Valor = QStringLiteral("000000000150000"); }, "VLR_ITEM",
         QStringLiteral("1500")},
        {1, [](TNFS& n) { n.Aliquota = QStringLiteral("0500"); }, "ALQ_ISS", QStringLiteral("5")},
    };
    for (const TCaso& c : casos) {
        TNFS n;
        n.Prestador = TesteArquivoNFS::Contribuinte();
        n.Tomador = cnpj;
        c.Ajuste(n);
        EXPECT_EQ(Ler(c.Versao, TesteArquivoNFS::Detalhe(n, c.Versao), QString::fromUtf8(c.Campo))
                      .trimmed(),
                  c.Esperado)
            << "versão " << c.Versao << ", campo " << c.Campo;
    }
}

TEST(LayOutNFS, DescricaoDeCadaVersaoENomesSemCaixa) {
    // The description starts where each version says; a line of a later version read with the
    // first layout takes the later fields into its description.
    struct TCaso {
        int Versao;
        int Inicio;
        int Tamanho;
    };
    for (const TCaso& c : {TCaso{1, 886, 1005}, TCaso{2, 924, 1043}, TCaso{3, 1037, 1156}}) {
        QString linha = TesteArquivoNFS::Detalhe(TNFS{}, c.Versao);
        ASSERT_EQ(linha.size(), c.Tamanho);
        TesteArquivoNFS::Por(linha, c.Inicio, 120, QStringLiteral("DESCRICAO"));
        EXPECT_EQ(Ler(c.Versao, linha, QStringLiteral("DES_COMPLEMENTAR")).trimmed(),
                  QStringLiteral("DESCRICAO"))
            << "versão " << c.Versao;
    }
    EXPECT_TRUE(Ler(1, TesteArquivoNFS::Detalhe(TNFS{}, 2), QStringLiteral("DES_COMPLEMENTAR"))
                    .trimmed()
                    .startsWith(QStringLiteral("000000000001111")));
    // Names with blanks and accents, looked up without case.
    QString linha = TesteArquivoNFS::Detalhe(TNFS{}, 3);
    TesteArquivoNFS::Por(linha, 947, 75, QStringLiteral("INTERMEDIARIO LTDA"));
    EXPECT_EQ(Ler(3, linha, QStringLiteral("RAZÃO SOCIAL DO INTERMEDIÁRIO")).trimmed(),
              QStringLiteral("INTERMEDIARIO LTDA"));
    EXPECT_EQ(Ler(2, TesteArquivoNFS::Detalhe(TNFS{}, 2), QStringLiteral("ISS_A_RECOLHER")),
              QStringLiteral("22,22"));
}

TEST(LayOutNFS, LinhaNovaTemOsPadroesDoDocumento) {
    struct TPadrao {
        const char* Campo;
        const char* Valor;
    };
    const TPadrao padroes[] = {{"FLG_PAGTO", "0"},
                               {"COD_FSITUACAO", "00"},
                               {"COD_FMODELO", "55"},
                               {"COD_FSISTEMA", "LEDRAVON01"},
                               {"COD_FTIPO_ATIV_ITEM", "9"},
                               {"COD_FCST_PIS", "73"},
                               {"COD_FCST_COFINS", "73"},
                               {"COD_FCFOP", "1"},
                               {"COD_FDOCTO_FISCAL_ITEM", "1"},
                               {"COD_FTIPI", "0"},
                               {"CHV_ESCRITA", "0"},
                               {"FLG_STATUS_REG", "0"},
                               {"COD_FDOCTO_FISCAL", "0"},
                               {"FLG_DOCTO_FISCAL", ""},
                               {"COD_FPRODUTO", ""}};
    for (int versao = 1; versao <= 3; ++versao) {
        auto l = LayoutNFS(versao);
        l->ImportarLinha(TesteArquivoNFS::Detalhe(TNFS{}, versao), 2);
        TClientDataSet* ds = l->DataSetLayOut();
        ds->Last();
        for (const TPadrao& p : padroes)
            EXPECT_EQ(ds->FieldByName(QString::fromLatin1(p.Campo))->AsString(),
                      QString::fromLatin1(p.Valor))
                << "versão " << versao << ", campo " << p.Campo;
        EXPECT_EQ(ds->FieldCount(), versao == 1 ? 76 : (versao == 2 ? 79 : 84));
    }
}
