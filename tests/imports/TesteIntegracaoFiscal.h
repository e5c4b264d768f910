#pragma once

// Lines of the ERP integration file written from its record tables, and a database fixture that
// imports them the way the movement import window does: header, import, second pass and
// municipality refresh, on the test database with the integration-log mirrors in place.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ImportaExportaFiscal.h"
#include "U_LayoutBase.h"
#include "U_TiposFiscais.h"
#include "VariavelDeAmbiente.h"

// Texts read in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace TesteIntegracaoFiscal {

using TValores = QMap<QString, QString>;

// A line of the record with the given values at their fields' positions, empty elsewhere; it
// ends at the last field given, or holds `Campos` fields when that is larger.
inline QString Linha(const QString& Registro, const TValores& Valores, int Campos = 0) {
    const auto defs = IntegracaoFiscal::Campos(Registro);
    QStringList partes;
    int ultimo = 1;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const QString nome = QString::fromUtf8(defs[i].Nome);
        partes << (i == 0 ? Registro : Valores.value(nome));
        if (Valores.contains(nome))
            ultimo = int(i) + 1;
    }
    while (partes.size() < Campos)
        partes << QStringLiteral("0");
    return partes.mid(0, std::max(ultimo, Campos)).join(QLatin1Char('|'));
}

// The storing tables of the file's records, in record order (ZQ01 to ZQ50), as their business
// classes name them.
inline QStringList TabelasRegistros(TConexaoServidor* c) {
    TImportaExportaFiscal imp(c);
    QStringList tabelas;
    for (int t = int(tpfZQ01); t <= int(tpfZQ50); ++t) {
        const QMetaObject* classe = imp.Layout(t)->ClasseObjeto();
        auto o = TLayoutBase::CriarObjetoNegocio(classe, c);
        if (!o) {
            ADD_FAILURE() << "class not created: " << classe->className();
            continue;
        }
        tabelas << o->PegarNomeTabelaSQL().toLower();
    }
    return tabelas;
}

// Runs the import of a file on the test database for one tenant, in the window's calling
// order, with the log mirrors created and the taxpayer's rows removed before and after.
class Importacao : public ::testing::Test {
  protected:
    Importacao(QString Contribuinte, QString Licenca)
        : contribuinte_(std::move(Contribuinte)), licenca_(std::move(Licenca)) {}

    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        TEspelhamentoLogLedravon(c_.get(), contribuinte_).CriarLogTodas();
        c_->CommitTransaction();
        tabelas_ = TabelasRegistros(c_.get());
        Limpar();
        BancoEsquemaTeste::Executar(
            *c_,
            QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, "
                           "nom_contribuinte, cnpj_licenca) VALUES (%1, 'A', %2) "
                           "ON CONFLICT DO NOTHING")
                .arg(TConexaoServidor::Texto(contribuinte_), TConexaoServidor::Texto(licenca_)));
        conector_.SetConexaoServidor(c_.get());
    }
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    // The taxpayer's rows out of every storing table (children first) and of their mirrors.
    void Limpar() {
        QStringList sql;
        for (auto it = tabelas_.crbegin(); it != tabelas_.crend(); ++it) {
            const QString espelho = TEspelhamentoLog::NomeTabelaLog(*it);
            sql << QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = %2")
                       .arg(espelho, TConexaoServidor::Texto(contribuinte_));
        }
        for (const char* t :
             {"tab_fdocto_fiscal_imp", "tab_fdocto_fiscal_item", "tab_fdocto_fiscal",
              "tab_fdocto_ex_item", "tab_fdocto_ex", "tab_festabelecimento_historico"})
            sql << QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = %2")
                       .arg(QLatin1String(t), TConexaoServidor::Texto(contribuinte_));
        for (auto it = tabelas_.crbegin(); it != tabelas_.crend(); ++it)
            sql << QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = %2")
                       .arg(*it, TConexaoServidor::Texto(contribuinte_));
        for (const QString& s : sql) {
            try {
                c_->ExecutarSQL(s, 0);
                c_->CommitTransaction();
            } catch (const std::exception&) {
                c_->RollBackTransaction();
            }
        }
    }
    // Writes the lines as the file and imports it; the raised error's message, or empty.
    QString Importar(const QStringList& Linhas, bool Completa = true) {
        QFile f(pasta_.Caminho() + QStringLiteral("movto.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        imp_ = std::make_unique<TImportaExportaFiscal>(c_.get());
        imp_->SetCaminhoArquivo(pasta_.Caminho());
        imp_->SetNomeArquivo(QStringLiteral("movto.txt"));
        imp_->SetZQConector(&conector_);
        imp_->PontoProcessamento = &ponto_;
        imp_->PercProcessamento = &perc_;
        imp_->Setcnpj_licenca(licenca_);
        imp_->SetDataFimMesCompetencia(TDateTime::FromQDate(QDate(2020, 2, 29)));
        try {
            imp_->ImportarArquivo();
            if (Completa) {
                imp_->Gravar();
                imp_->GravarCod_Municipio();
            }
        } catch (const std::exception& e) {
            return MensagemExcecao(e);
        }
        return QString();
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Rows of the taxpayer in a table.
    int Linhas(const QString& Tabela) {
        return Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = %2")
                         .arg(Tabela, TConexaoServidor::Texto(contribuinte_)))
            .toInt();
    }
    // Messages logged for the taxpayer in the mirror of a table, as "line:message".
    QString Logs(const QString& Tabela) {
        return Valor(QStringLiteral("select coalesce(string_agg(log_linha_arquivo || ':' || "
                                    "log_msg, ' / ' order by log_linha_arquivo), '') from %1 "
                                    "where cod_fcontribuinte = %2")
                         .arg(TEspelhamentoLog::NomeTabelaLog(Tabela),
                              TConexaoServidor::Texto(contribuinte_)));
    }
    // Log rows of the taxpayer over every mirror.
    int TotalLogs() {
        int n = 0;
        for (const QString& t : tabelas_)
            n += Valor(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = %2")
                           .arg(TEspelhamentoLog::NomeTabelaLog(t),
                                TConexaoServidor::Texto(contribuinte_)))
                     .toInt();
        return n;
    }
    // Every logged message of the taxpayer, and the error lines of the day log, for a
    // failure's trace.
    QString TodosLogs() {
        QString r;
        for (const QString& t : tabelas_) {
            const QString l = Logs(t);
            if (!l.isEmpty() && l != QLatin1String("<nulo>"))
                r += t + QStringLiteral(": ") + l + QLatin1Char('\n');
        }
        QDirIterator it(logs_.Caminho(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& linha : f.readAll().split('\n'))
                if (linha.contains("Erro") || linha.contains("ERRO") || linha.contains("Linha"))
                    r += QString::fromUtf8(linha) + QLatin1Char('\n');
        }
        return r;
    }

    QString contribuinte_;
    QString licenca_;
    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TImportaExportaFiscal> imp_;
    QStringList tabelas_;
    TZQConector conector_;
    PastaTemporaria pasta_;
    PastaTemporaria logs_;
    VariavelDeAmbiente app_{"LEDRAVON_APP_DIR", logs_.Caminho().toLocal8Bit()};
    QString ponto_;
    QString perc_;
};

}  // namespace TesteIntegracaoFiscal
