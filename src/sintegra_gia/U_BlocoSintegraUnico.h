#pragma once

#include <memory>

#include "U_BlocoSintegra.h"

class TClientDataSet;
class TLayOutSintegra;

// Runs one file: reports progress around the record writer.
class TBlocoSintegraPrincipal : public TBlocoSintegra {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSintegraPrincipal(TConexaoServidor* ConexaoServidor,
                                                 QObject* parent = nullptr);
    void Processar() override;
};

// The record writer: runs the record queries in the file's order (10, 11, 50, 54, 60 day by
// day, 74, 75, 90), formats their rows through the record layouts and writes the lines,
// counting the totals of the closing record 90. Record 10 is required: when the
// establishment or its municipality is missing, the run stops with an error naming the cause.
class TBlocoSintegraUnico : public TBlocoSintegra {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSintegraUnico(TConexaoServidor* ConexaoServidor,
                                             QObject* parent = nullptr);
    ~TBlocoSintegraUnico() override;
    void Processar() override;

  private:
    // Runs the query and writes its rows through a new layout T; the row count is added to
    // the record-90 total Total (when named). Returns the row count.
    // Numerar names the item-number column and Chave the column whose change restarts the
    // numbering at 1.
    template <class T>
    int GravarRegistro(const QString& SQL, const char* Total = nullptr,
                       const char* Numerar = nullptr, const char* Chave = nullptr);
    // Writes every row of Dados through the layout.
    void GravarLinhas(TLayOutSintegra& Layout, TClientDataSet& Dados, const char* Numerar = nullptr,
                      const char* Chave = nullptr);
    void SomarTotal(const char* Total, int Linhas);
    void GravarRegistro10();
    void GravarRegistro60(const QDate& Dia);
    // The 60A lines of the current reduction of Reducao (its ECF serial Serie).
    void GravarRegistro60A(const QDate& Dia, const QString& Serie, TClientDataSet& Reducao);
    void GravarLinha(const QString& Linha);

    std::unique_ptr<TClientDataSet> FDados90;
    std::unique_ptr<TLayOutSintegra> FLayout90;
};
