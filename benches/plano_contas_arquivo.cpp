// Cost of the chart-of-accounts file: importing 10,000 accounts (no pauses) through the
// account's integration path, one committed line at a time, against sending the same final
// INSERT statements one by one through the connection, each committed; and exporting them
// against opening the export's account query alone. Runs on a private cluster of its own in
// the temporary folder.
//
//   plano_contas_arquivo   (exit code 1 when the import takes over 6x or the export over 2x)

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_ExpContaContabil.h"
#include "U_ExportaContaContabil.h"
#include "U_Field.h"
#include "U_ImportarContaContabil.h"

namespace {

const char* const kContribuinteArq = "11111111000191";
const int kContasArq = 10000;
const int kRodadasExportacao = 10;
const int kRodadasImportacao = 3;

// Years 2024 (imported) and 2025 (the yardstick's), mask 9.9.9.99.99999, and one establishment.
void PrepararBanco(PGconn* pq) {
    Bench::Exigir(pq,
                  "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                  "cnpj_licenca) values ('11111111000191', 'Bench', '11111111000191');"
                  "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                  "nom_estabelecimento, cnpj_licenca) values ('11111111000191', "
                  "'11111111000191', 'Matriz', '11111111000191');"
                  "insert into tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil, "
                  "des_exercicio_contabil, dta_vigencia, msk_conta_contabil, msk_centro_custo, "
                  "msk_grupo_ativo, flg_tipo_cad_plano, flg_tamanho_numero_reduzido, "
                  "cnpj_licenca) select '11111111000191', a, 'Bench', make_date(a, 1, 1), "
                  "'9.9.9.99.99999', '9.99', '9.9', '01', 5, '11111111000191' "
                  "from (values (2024), (2025)) v(a)");
}

// The four group accounts, then the accounts of the last group up to kContasArq lines.
void GravarArquivo(const QString& Caminho) {
    QFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw EVorstalError(QStringLiteral("Não foi possível criar ") + Caminho);
    f.write(
        "1000000000;00001;1;ATIVO;\r\n1100000000;00002;2;ATIVO CIRCULANTE;\r\n"
        "1110000000;00003;3;DISPONIVEL;\r\n1110100000;00004;4;CAIXA;\r\n");
    for (int i = 1; i <= kContasArq - 4; ++i)
        f.write(QStringLiteral("11101%1;%2;5;CAIXA %1;\r\n")
                    .arg(i, 5, 10, QLatin1Char('0'))
                    .arg(i + 4, 5, 10, QLatin1Char('0'))
                    .toLatin1());
}

// The inserts of the imported year's rows, as written into the other year.
QStringList Insercoes(TConexaoServidor& c) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select * from tab_conta_contabil where cod_exercicio_contabil = "
                              "2024 order by cod_conta_contabil"),
               ds);
    QStringList sql;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto t = [&](const char* n) {
            return TConexaoServidor::Texto(ds.FieldByName(QString::fromLatin1(n))->AsString());
        };
        auto i = [&](const char* n) {
            return QString::number(ds.FieldByName(QString::fromLatin1(n))->AsLargeInt());
        };
        sql << QStringLiteral(
                   "INSERT INTO tab_conta_contabil (cod_fcontribuinte, cod_conta_contabil, "
                   "cod_exercicio_contabil, des_conta_contabil, des_num_conta_contabil, "
                   "des_num_reduzido, cod_conta_contabil_pai, des_num_conta_contabil_rel, "
                   "cod_grau, cod_nat_cc, cod_fsistema, cnpj_licenca) VALUES (%1, %2, 2025, %3, "
                   "%4, %5, %6, %7, %8, %9, %10, %11)")
                   .arg(t("cod_fcontribuinte"), QString::number(1000000 + ds.RecNo()),
                        t("des_conta_contabil"), t("des_num_conta_contabil"), t("des_num_reduzido"),
                        i("cod_conta_contabil_pai"), t("des_num_conta_contabil_rel"), i("cod_grau"),
                        t("cod_nat_cc"))
                   .arg(t("cod_fsistema"), t("cnpj_licenca"));
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rc = 0;
    try {
        TBancoBench banco;
        PGconn* pq = banco.SessaoPq();
        PrepararBanco(pq);
        PQfinish(pq);

        TConexaoServidorDBO conexao;
        banco.Conectar(conexao);
        TZQConector conector;
        conector.SetConexaoServidor(&conexao);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("plano.txt"));
        GravarArquivo(arquivo);
        const QString contribuinte = QString::fromLatin1(kContribuinteArq);

        const auto limpar = [&] {
            conexao.ExecutarSQL(QStringLiteral("delete from tab_conta_contabil"));
            conexao.CommitTransaction();
        };
        const auto importar = [&] {
            TImportarContaContabil imp(&conexao);
            imp.PausaLinha = 0;
            imp.PausaGravacao = 0;
            imp.cod_fcontribuinte = contribuinte;
            imp.cod_exercicio_contabil = 2024;
            imp.Setcnpj_licenca(contribuinte);
            imp.SetZQConector(&conector);
            imp.SetNomeArquivo(arquivo);
            imp.ImportarArquivo();
            imp.Gravar();
        };
        // Three rounds, each an import and then the yardstick right after it, so that a round's
        // ratio compares two timings taken under the same load; the median round is reported.
        // The first import gives the inserts of the yardstick.
        QStringList insercoes;
        const auto inserir = [&] {
            for (const QString& s : insercoes) {
                conexao.ExecutarSQL(s);
                conexao.CommitTransaction();
            }
        };
        std::vector<double> base, nosso, razoes;
        for (int rodada = 0; rodada < kRodadasImportacao; ++rodada) {
            limpar();
            nosso.push_back(Bench::Cronometrar(importar));
            if (insercoes.isEmpty()) {
                insercoes = Insercoes(conexao);
                if (insercoes.size() != kContasArq)
                    throw EVorstalError(
                        QStringLiteral("Importadas %1 contas").arg(insercoes.size()));
            }
            base.push_back(Bench::Cronometrar(inserir));
            razoes.push_back(nosso.back() / base.back());
        }
        Bench::TComparacao imp;
        imp.Base = Bench::Mediana(base);
        imp.Nosso = Bench::Mediana(nosso);
        imp.Razao = Bench::Mediana(razoes);
        imp.Minima = *std::min_element(razoes.cbegin(), razoes.cend());
        imp.Maxima = *std::max_element(razoes.cbegin(), razoes.cend());
        imp.Rodadas = kRodadasImportacao;
        const bool ok1 =
            Bench::Relatar("import of 10,000 accounts", "their inserts one by one, each committed",
                           "the file import", imp, 6.0);

        const auto consulta = [&] {
            TClientDataSet ds;
            conexao.AbrirSQL(TExpContaContabil::SQLContaContabil(contribuinte, 2024), ds);
        };
        const auto exportar = [&] {
            TExportaContaContabil e(&conexao);
            e.SetCaminhoArquivo(pasta.path());
            e.SetNomeArquivo(QStringLiteral("PlanoContaContabil_2024.csv"));
            e.codEstabelecimento = contribuinte;
            e.exercicio = 2024;
            e.ExportarArquivo();
            if (e.numlinhasprocessadas != kContasArq)
                throw EVorstalError(
                    QStringLiteral("Exportadas %1 linhas").arg(e.numlinhasprocessadas));
        };
        const Bench::TComparacao exp = Bench::Comparar(kRodadasExportacao, consulta, exportar);

        const bool ok2 = Bench::Relatar("export of 10,000 accounts", "the account query alone",
                                        "the file export", exp, 2.0);
        rc = ok1 && ok2 ? 0 : 1;
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    }
    return rc;
}
