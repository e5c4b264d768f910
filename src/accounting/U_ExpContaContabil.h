#pragma once

#include <QString>
#include <functional>

#include "U_ClasseBasicaConexao.h"

// The base of the chart-of-accounts file writers: what to write (the establishment whose
// taxpayer owns the chart, the year, the separator), where (the open file's line writer) and the
// caller's progress fields.
class TExpContaContabil : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString CodEstabelecimento MEMBER CodEstabelecimento)
    Q_PROPERTY(qint64 Exercicio MEMBER Exercicio)
    Q_PROPERTY(QString Separadores MEMBER Separadores)
    Q_PROPERTY(qint64 NumLinhasProcessadas MEMBER NumLinhasProcessadas)
  public:
    Q_INVOKABLE explicit TExpContaContabil(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);

    // Writes one line (its text without the file's line break) into the open file.
    std::function<void(const QString&)> Arquivo;
    QString* PontoProcessamento = nullptr;
    QString* PercProcessamento = nullptr;

    QString CodEstabelecimento;
    qint64 Exercicio = 0;
    QString Separadores;
    qint64 NumLinhasProcessadas = 0;

    virtual void Processar();
    virtual void AtualizarPontoProcessamento(const QString& PontoProc);
    virtual void AtualizarPercentualProcessamento(int PercentualProc);

    // Every account of the year of the taxpayer owning the establishment, by masked number.
    static QString SQLContaContabil(const QString& Estabelecimento, qint64 Exercicio);

  protected:
    // Hands this writer's file, parameters and progress fields to another.
    void Copiar(TExpContaContabil& Outro) const;
};
