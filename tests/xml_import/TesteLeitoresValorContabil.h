#pragma once

// Every reader of a goods document's accounting value, checked against the values the documents
// should have: the entry or exit book's lines and their summaries by CFOP and by state, E510
// VL_CONT_IPI, the C190 VL_OPR rows, the GIA CR10, the SINTEGRA record 50, the ICMS summary and
// the accounting export's ICMS entry; the inconsistency search finds nothing to report on them,
// and finds a document whose items were changed so that they no longer add up to it.

#include <functional>
#include <utility>

#include "TesteValoresPorOrigem.h"
#include "U_BlocoGIA.h"
#include "U_BlocoSPED.h"
#include "U_BlocoSintegra.h"
#include "U_ExpIntegracaoContabil.h"
#include "U_InconsistenciaFiscal.h"
#include "U_ResumoImpostos.h"

namespace TesteValoresPorOrigem {

class LeitoresValorContabil : public ValoresPorOrigem {
  protected:
    // The sum of a column over the rows of a statement that Aceita takes (all when none), per
    // value of the column Chave ("" when none is given).
    QMap<QString, double> Somas(const QString& sql, const QString& Coluna,
                                const QString& Chave = QString(),
                                const std::function<bool(TClientDataSet&)>& Aceita = {}) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QMap<QString, double> r;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (!Aceita || Aceita(ds))
                r[Chave.isEmpty() ? QString() : ds.FieldByName(Chave)->AsString().trimmed()] +=
                    ds.FieldByName(Coluna)->AsFloat();
        return r;
    }
    static bool LinhaIcms(TClientDataSet& ds) {
        return ds.FieldByName(QStringLiteral("TIPOIMPOSTO"))->AsString() == QLatin1String("ICMS");
    }

    // The headers the inconsistency search lists for the month, by process and tolerance.
    int Inconsistentes(TProcessoInconsistencia Processo, double Tolerancia, const QDate& ini,
                       const QDate& fim) {
        TInconsistenciaFiscal busca(c_.get(), nullptr);
        busca.Licenca = kLicencaImp;
        busca.PesquisaInconsistencia(Processo, kContribImp, kEstabImp, ini, fim,
                                     TDoctoFiltro{tdDoctoFiscal}, Tolerancia);
        return busca.CDS_Cabecalho()->RecordCount();
    }

    // Every reader against the cases stored by the system given as documents of number 1,
    // 2, ... of the month of `dia`, each of its case's value.
    void ConferirLeitores(const QString& Sistema, const QList<TValoresItem>& Casos,
                          const QDate& dia) {
        QList<std::pair<QString, double>> documentos;
        for (const TValoresItem& v : Casos)
            documentos.append({QString::fromUtf8(v.Caso), v.Documento()});
        ConferirLeitores(Sistema, documentos, dia);
    }

    // Every reader against the documents of number 1, 2, ... of the month of `dia` stored by the
    // system, each described and valued as given.
    void ConferirLeitores(const QString& Sistema,
                          const QList<std::pair<QString, double>>& Documentos, const QDate& dia) {
        const QDate ini(dia.year(), dia.month(), 1), fim = ini.addMonths(1).addDays(-1);
        const QString d1 = ini.toString(QStringLiteral("dd/MM/yyyy"));
        const QString d2 = fim.toString(QStringLiteral("dd/MM/yyyy"));
        const bool saida = Valor(QStringLiteral("select max(flg_docto_fiscal) from "
                                                "tab_fdocto_fiscal where cod_fsistema = '%1'")
                                     .arg(Sistema)) == QLatin1String("3");
        const int operacao = saida ? 1 : 0;
        QMap<QString, double> esperado;
        double total = 0;
        int nNF = 0;
        for (const auto& [caso, valor] : Documentos) {
            esperado[QString::number(++nNF)] = valor;
            total += valor;
        }
        const auto doDocumento = [&](const QMap<QString, double>& Lido, const char* Leitor) {
            for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
                EXPECT_EQ(Dec(Lido.value(it.key())), Dec(it.value()))
                    << Leitor << ", documento " << it.key().toStdString() << " ("
                    << Documentos[it.key().toInt() - 1].first.toStdString() << ")";
        };
        const auto doMes = [&](const QMap<QString, double>& Lido, const char* Leitor) {
            double soma = 0;
            for (double x : Lido)
                soma += x;
            EXPECT_EQ(Dec(soma), Dec(total)) << Leitor;
        };

        TResumoImpostos resumo(c_.get());
        const auto livro = [&](int Agrupamento) {
            return saida ? resumo.SQLLivroRegSai(kContribImp, kEstabImp, ini, fim, operacao, false,
                                                 Agrupamento, QString(), QString(), QString(), d1,
                                                 d2, 0, 1, 0, false)
                         : resumo.SQLLivroRegEnt(kContribImp, kEstabImp, ini, fim, operacao, false,
                                                 Agrupamento, QString(), QString(), QString(), d1,
                                                 d2, 0, 1, 0, false);
        };
        doDocumento(
            Somas(livro(0), QStringLiteral("VLR_CONTABIL"), QStringLiteral("NUMERO"), LinhaIcms),
            "livro");
        doMes(Somas(livro(1), QStringLiteral("VLR_CONTABIL"), QString(), LinhaIcms),
              "livro por CFOP");
        doMes(Somas(livro(2), QStringLiteral("VLR_CONTABIL")), "livro por UF");
        doMes(Somas(TBlocoSPED::SQLRegistroE510(kContribImp, kEstabImp, ini, fim,
                                                QStringLiteral("018"), bdPostgreSQL),
                    QStringLiteral("VL_CONT_IPI")),
              "E510");
        QMap<QString, double> c190;
        for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it) {
            const QStringList chave =
                Valor(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, cod_fparticipante) "
                                     "from tab_fdocto_fiscal where num_docto_fiscal = %1 and "
                                     "cod_fsistema = '%2'")
                          .arg(it.key(), Sistema))
                    .split(QLatin1Char('|'));
            ASSERT_EQ(chave.size(), 2) << it.key().toStdString();
            c190[it.key()] = Somas(TBlocoSPED::SQLRegistroC190(
                                       kContribImp, kEstabImp, chave[1], chave[0],
                                       TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, ini, fim,
                                       QStringLiteral("018"), bdPostgreSQL, tpsIcmsIpi, tsnNao),
                                   QStringLiteral("VL_OPR"))
                                 .value(QString());
        }
        doDocumento(c190, "C190");
        doMes(Somas(TBlocoGIA::SQLRegistroCR10(kContribImp, kEstabImp, ini, fim, bdPostgreSQL),
                    QStringLiteral("VALOR_CONTABIL")),
              "GIA CR10");
        doDocumento(Somas(TBlocoSintegra::SQLRegistroS050(kContribImp, kEstabImp, ini, fim,
                                                          bdPostgreSQL, tnoTodasOperacoes),
                          QStringLiteral("VL_DOC"), QStringLiteral("NUM_DOC")),
                    "SINTEGRA 50");
        doMes(Somas(resumo.SQLIcmsXCfop(kContribImp, kEstabImp, ini, fim,
                                        saida ? tdfNFSaida : tdfNFEntrada, false),
                    QStringLiteral("VLR_ITEM_REAL")),
              "resumo do ICMS");

        // The accounting export's ICMS entry, with a parameter row for each CFOP of the month
        // (without one nothing is exported).
        Executar(QStringLiteral(
                     "insert into tab_parametro_contabil (cod_fcontribuinte, cod_exercicio, "
                     "cnpj_licenca) values ('%1', %2, '%3');"
                     "insert into tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, cod_exercicio, "
                     "cnpj_licenca) select distinct '%1', cod_fcfop, %2, '%3' from "
                     "tab_fdocto_fiscal_item where cod_fcontribuinte = '%1'")
                     .arg(kContribImp)
                     .arg(ini.year())
                     .arg(kLicencaImp));
        TExpIntegracaoContabil exportacao(c_.get());
        exportacao.FExercicio = ini.year();
        doDocumento(
            Somas(exportacao.GerarSQLAux(kContribImp, kEstabImp, QStringLiteral("A"), ini, fim),
                  QStringLiteral("vlr_contabil"), QStringLiteral("num_docto")),
            "exportação contábil");
        Executar(QStringLiteral("delete from tab_parametro_cfop where cod_fcontribuinte = '%1';"
                                "delete from tab_parametro_contabil where cod_fcontribuinte = '%1'")
                     .arg(kContribImp));

        // Nothing to report at a tolerance of 0 or without one; an item changed afterwards
        // leaves its document apart from its items.
        for (const double tolerancia : {0.0, -1.0})
            EXPECT_EQ(Inconsistentes(paDiferencaNota, tolerancia, ini, fim), 0) << tolerancia;
        Executar(QStringLiteral("update tab_fdocto_fiscal_item i set vlr_item = vlr_item + 1 from "
                                "tab_fdocto_fiscal d where d.cod_fdocto_fiscal = "
                                "i.cod_fdocto_fiscal and d.cod_fsistema = '%1' and "
                                "d.num_docto_fiscal = 1")
                     .arg(Sistema));
        EXPECT_EQ(Inconsistentes(paDiferencaNota, 0, ini, fim), 1);
    }
};

}  // namespace TesteValoresPorOrigem
