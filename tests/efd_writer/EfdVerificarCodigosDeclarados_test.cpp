// efd_verificar's check that every code a record uses is declared in block 0, on the small
// hand-written files of EfdVerificarRegras: each code planted without its declaration is found
// at the line that uses it, in EFD Contribuições under the establishment whose records use it.

#include <gtest/gtest.h>

#include "TesteEscritaEfd.h"

// The hand-written files and their helpers, from EfdVerificarRegras_test.cpp.
namespace VerificarRegrasTeste {
QStringList IcmsIpi();
QStringList Contribuicoes();
int Linha(const QStringList& corpo, const QString& inicio, int vez);
QStringList Trocar(QStringList corpo, const QString& inicio, const QString& de,
                   const QString& para);
TResultadoFerramenta Verificar(const char* tipo, const QStringList& corpo);
}  // namespace VerificarRegrasTeste

namespace {

// `corpo` with `linhas` inserted before the `vez`-th line starting with `antesDe`.
QStringList InserirLinhas(QStringList corpo, const QString& antesDe, const QStringList& linhas,
                          int vez = 1) {
    const int n = VerificarRegrasTeste::Linha(corpo, antesDe, vez);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        corpo.insert(n - 1 + i, linhas[i]);
    return corpo;
}

// The findings of this check only.
QStringList NaoDeclarados(const QString& erros) {
    QStringList faltas;
    for (const QString& f : erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (f.contains(QStringLiteral("não declarado")))
            faltas << f;
    return faltas;
}

// An EFD Contribuições document of establishment `cnpj` naming participant `part` and item
// `item` with unit `unid`.
QStringList DocumentoContribuicoes(const QString& cnpj, const QString& part, const QString& item,
                                   const QString& unid) {
    return {QStringLiteral("|C010|%1|2|").arg(cnpj),
            QStringLiteral("|C100|0|1|%1|55|00|1|123||10012024|12012024|100,00|0|0|0|100,00|9|0|"
                           "0|0|0|0|0|0|0|0|0|0|0|")
                .arg(part),
            QStringLiteral("|C170|1|%1||1|%2|100,00|0|0|000|1102||0|0|0|0|0|0|||||||50|100,00|"
                           "1,65|||1,65|50|100,00|7,60|||7,60||")
                .arg(item, unid)};
}

}  // namespace

TEST(EfdVerificarCodigosDeclarados, CodigoSemDeclaracaoNaSuaLinha) {
    const QString c170 = QStringLiteral("|C170|1|P1|");
    const QString est1 = QStringLiteral("11222333000181");
    const QString est2 = QStringLiteral("11222333000262");
    // Under the second establishment only: a participant and an item of its own.
    const QStringList proprios = {
        QStringLiteral("|0150|F02|OUTRO LTDA|01058|55667788000199|||3550308||RUA D|40||CENTRO|"),
        QStringLiteral("|0200|P2|PREGO|||UN|00|73181500||||18,00|")};
    const QStringList contribuicoes =
        InserirLinhas(VerificarRegrasTeste::Contribuicoes(), QStringLiteral("|0990|"), proprios);
    const auto doEstabelecimento = [&](const QString& cnpj, const QString& part,
                                       const QString& item, const QString& unid) {
        return InserirLinhas(contribuicoes, QStringLiteral("|C990|"),
                             DocumentoContribuicoes(cnpj, part, item, unid));
    };
    const struct {
        const char* caso;
        const char* tipo;
        QStringList corpo;
        QString registro;  // the line of the finding: the first starting with it
        QString falta;     // empty: no finding of this check
    } casos[] = {
        {"EFD ICMS/IPI sadio", "II", VerificarRegrasTeste::IcmsIpi(), {}, {}},
        {"item sem 0200", "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(), c170, QStringLiteral("|P1|"),
                                      QStringLiteral("|P9|")),
         QStringLiteral("|C170|"),
         QStringLiteral("registro C170: COD_ITEM \"P9\" não declarado em registro 0200 do bloco "
                        "0")},
        {"participante sem 0150", "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(),
                                      QStringLiteral("|C100|0|1|F01|"), QStringLiteral("|F01|"),
                                      QStringLiteral("|F09|")),
         QStringLiteral("|C100|0|1|"),
         QStringLiteral("registro C100: COD_PART \"F09\" não declarado em registro 0150 do bloco "
                        "0")},
        {"unidade do item sem 0190", "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(), c170, QStringLiteral("|UN|"),
                                      QStringLiteral("|CX|")),
         QStringLiteral("|C170|"),
         QStringLiteral("registro C170: UNID \"CX\" não declarado em registro 0190 do bloco 0")},
        // A unit is declared whatever its case, as the official validator reads it; an item
        // code is not.
        {"unidade em outra caixa",
         "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(), c170, QStringLiteral("|UN|"),
                                      QStringLiteral("|Un|")),
         {},
         {}},
        {"item em outra caixa", "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(), c170, QStringLiteral("|P1|"),
                                      QStringLiteral("|p1|")),
         QStringLiteral("|C170|"),
         QStringLiteral("registro C170: COD_ITEM \"p1\" não declarado em registro 0200 do bloco "
                        "0")},
        {"unidade de inventário sem 0190", "II",
         VerificarRegrasTeste::Trocar(VerificarRegrasTeste::IcmsIpi(), QStringLiteral("|0200|P1|"),
                                      QStringLiteral("|UN|"), QStringLiteral("|KG|")),
         QStringLiteral("|0200|"),
         QStringLiteral("registro 0200: UNID_INV \"KG\" não declarado em registro 0190 do bloco "
                        "0")},
        {"EFD Contribuições sadio",
         "PC",
         doEstabelecimento(est2, QStringLiteral("F02"), QStringLiteral("P2"), QStringLiteral("UN")),
         {},
         {}},
        {"unidade do estabelecimento em outra caixa",
         "PC",
         doEstabelecimento(est2, QStringLiteral("F02"), QStringLiteral("P2"), QStringLiteral("un")),
         {},
         {}},
        {"participante de outro estabelecimento", "PC",
         doEstabelecimento(est1, QStringLiteral("F02"), QStringLiteral("P1"), QStringLiteral("UN")),
         QStringLiteral("|C100|"),
         QStringLiteral("registro C100: COD_PART \"F02\" não declarado em registro 0150 do "
                        "bloco 0 do estabelecimento 11222333000181")},
        {"item de outro estabelecimento", "PC",
         doEstabelecimento(est1, QStringLiteral("F01"), QStringLiteral("P2"), QStringLiteral("UN")),
         QStringLiteral("|C170|"),
         QStringLiteral("registro C170: COD_ITEM \"P2\" não declarado em registro 0200 do bloco "
                        "0 do estabelecimento 11222333000181")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TResultadoFerramenta r = VerificarRegrasTeste::Verificar(caso.tipo, caso.corpo);
        const QStringList faltas = NaoDeclarados(r.erros);
        if (caso.falta.isEmpty()) {
            EXPECT_EQ(faltas, QStringList()) << r.erros.toStdString();
            continue;
        }
        const int linha = VerificarRegrasTeste::Linha(caso.corpo, caso.registro, 1);
        EXPECT_EQ(faltas, QStringList{QStringLiteral("linha %1: ").arg(linha) + caso.falta})
            << r.erros.toStdString();
    }
}
